#include "mail/MailAccount.h"
#include "mail/MessageComposer.h"
#include "mail/ReceivedMessage.h"

#include <QRegularExpression>
#include <QTest>
#include <QTimeZone>

class TestComposition : public QObject
{
    Q_OBJECT
private slots:
    void composedMessageReadsBack();
    void headerInjectionIsRefused_data();
    void headerInjectionIsRefused();
    void serverAddresses();
};

namespace {
OutgoingMessage sample()
{
    OutgoingMessage message;
    message.from = {QStringLiteral("Zoë Müller"), QStringLiteral("zoe@example.org")};
    message.to = {QStringLiteral("Jürgen Groß"), QStringLiteral("juergen@partner.example")};
    message.subject =
        QStringLiteral("Linktausch mit „Gärten & Höfe“ – eine lange Betreffzeile, die gefaltet werden "
                       "muss, weil sie länger ist als eine Zeile");
    message.body = QStringLiteral("Hallo Jürgen,\n\nich würde gern Links tauschen: ") + QString(120, u'ä') +
                   QStringLiteral("\n\nViele Grüße\nZoë\n");
    message.date = QDateTime(QDate(2026, 12, 7), QTime(9, 30), QTimeZone(3600));
    return message;
}
} // namespace

void TestComposition::composedMessageReadsBack()
{
    OutgoingMessage message = sample();
    message.inReplyTo = QStringLiteral("first@example.org");
    message.references = {QStringLiteral("first@example.org"), QStringLiteral("second@example.org")};
    QString error;
    const std::optional<ComposedMessage> composed = MessageComposer::compose(message, &error);
    QVERIFY2(composed, qPrintable(error));
    const QByteArray &bytes = composed->bytes;

    // Seven bits, CR LF, no line longer than RFC 5322 and quoted-printable allow.
    for (char c : bytes)
        QVERIFY(uchar(c) < 0x80);
    const QList<QByteArray> lines = bytes.split('\n');
    for (const QByteArray &line : lines) {
        QVERIFY2(line.isEmpty() || line.endsWith('\r') || &line == &lines.last(), line.constData());
        QVERIFY2(line.size() <= 79, line.constData());
    }
    QVERIFY(bytes.contains("Content-Transfer-Encoding: quoted-printable"));
    QVERIFY(QString::fromLatin1(bytes).contains(
        QRegularExpression(QStringLiteral("charset=\"?utf-8"), QRegularExpression::CaseInsensitiveOption)));
    // Encoded words in UTF-8 wherever a header holds more than ASCII.
    const QString text = QString::fromLatin1(bytes);
    QCOMPARE(text.count(QRegularExpression(QStringLiteral("=\\?(?!utf-8\\?)[^?]+\\?[bq]\\?"),
                                           QRegularExpression::CaseInsensitiveOption)),
             0);
    QVERIFY(text.contains(QLatin1String("=?UTF-8?"), Qt::CaseInsensitive));
    QVERIFY(bytes.contains("Date: Mon, 07 Dec 2026 09:30:00 +0100"));

    // The Message-ID is under the sender's domain, and what a reader makes of the headers is what went in.
    QVERIFY(composed->messageID.endsWith(QLatin1String("@example.org")));
    QCOMPARE(composed->from, QStringLiteral("zoe@example.org"));
    QCOMPARE(composed->to, QStringLiteral("juergen@partner.example"));
    const ReceivedMessage read = ReceivedMessage::fromHeaders(bytes.left(bytes.indexOf("\r\n\r\n") + 4));
    QCOMPARE(read.messageID, composed->messageID);
    QCOMPARE(read.fromName, message.from.name);
    QCOMPARE(read.subject, message.subject);
    QCOMPARE(read.fromAddress, message.from.address);
    QCOMPARE(read.inReplyTo, QStringLiteral("first@example.org"));
    QCOMPARE(read.references, message.references); // the message answered is named once
    QCOMPARE(read.date, message.date);
    QCOMPARE(ReceivedMessage::firstLines(bytes, 2),
             QStringLiteral("Hallo Jürgen,\nich würde gern Links tauschen: ") + QString(120, u'ä'));

    // Two messages never share an ID.
    QVERIFY(MessageComposer::compose(sample(), &error)->messageID != composed->messageID);
}

void TestComposition::headerInjectionIsRefused_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::newRow("name with CR LF") << "toName"
                                     << "Jürgen\r\nBcc: victim@example.com";
    QTest::newRow("name with LF") << "toName"
                                  << "Jürgen\nBcc: victim@example.com";
    QTest::newRow("name with a Unicode line break")
        << "toName" << QStringLiteral("Jürgen\u2028Bcc: x@example.com");
    QTest::newRow("subject with CR") << "subject"
                                     << "Hello\rBcc: victim@example.com";
    QTest::newRow("address with CR LF") << "toAddress"
                                        << "juergen@partner.example\r\nBcc: victim@example.com";
    QTest::newRow("two addresses") << "toAddress"
                                   << "juergen@partner.example, victim@example.com";
    QTest::newRow("no address") << "toAddress"
                                << "";
    QTest::newRow("not an address") << "toAddress"
                                    << "Jürgen at partner";
    QTest::newRow("bracket in a reference") << "inReplyTo"
                                            << "a@b> <c@d";
}

void TestComposition::headerInjectionIsRefused()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    OutgoingMessage message = sample();
    if (field == QLatin1String("toName"))
        message.to.name = value;
    else if (field == QLatin1String("toAddress"))
        message.to.address = value;
    else if (field == QLatin1String("subject"))
        message.subject = value;
    else
        message.inReplyTo = value;
    QString error;
    QVERIFY(!MessageComposer::compose(message, &error));
    QVERIFY(!error.isEmpty());
}

void TestComposition::serverAddresses()
{
    struct Case
    {
        const char *url;
        bool startTls;
        bool valid;
        MailSecurity security;
        int port;
        const char *user;
    };
    const Case cases[] = {
        {"smtps://ann@mail.example.org", false, true, MailSecurity::Tls, 465, "ann"},
        {"smtp://ann@mail.example.org:2525", true, true, MailSecurity::StartTls, 2525, "ann"},
        {"smtp://mail.example.org", false, false}, // unencrypted to another machine
        {"smtp://127.0.0.1:2525", false, true, MailSecurity::None, 2525, ""},
        {"imap://ann%40example.org@[::1]:1143", false, true, MailSecurity::None, 1143, "ann@example.org"},
        {"imaps://ann@imap.example.org", false, true, MailSecurity::Tls, 993, "ann"},
        {"smtps://ann:secret@mail.example.org", false,
         false}, // a password is never given on the command line
        {"http://mail.example.org", false, false},
        {"smtps://ann@mail.example.org:99999", false, false},
    };
    for (const Case &c : cases) {
        QString error;
        const std::optional<MailServer> server =
            MailServer::fromUrl(QString::fromLatin1(c.url), c.startTls, &error);
        QVERIFY2(bool(server) == c.valid, c.url);
        QVERIFY2(c.valid || !error.isEmpty(), c.url);
        if (!server)
            continue;
        QCOMPARE(server->security, c.security);
        QCOMPARE(server->port, c.port);
        QCOMPARE(server->user, QString::fromUtf8(c.user));
    }
}

QTEST_GUILESS_MAIN(TestComposition)
#include "tst_composition.moc"
