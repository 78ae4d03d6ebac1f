#include "support/HttpTestServer.h"

#include "model/Link.h"
#include "model/Preferences.h"
#include "verify/VerificationManager.h"
#include "verify/VerificationTarget.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

// Partners that attack the checker rather than link back: endless headers, pages that cannot be
// decoded, credentials in addresses and cookies. One partner's behaviour must never spoil the checks
// of the others.
namespace {

const QString OwnURL = QStringLiteral("http://www.mysite.example/");
const QByteArray WithAddress = "<html><a href=\"http://www.mysite.example/\">Mine</a></html>";

struct Counter : VerificationTarget
{
    int reports = 0;
    int expected = 1;
    QEventLoop loop;
    void verificationCompleted(VerificationManager *) override
    {
        if (++reports == expected)
            loop.quit();
    }
    // Runs the event loop until every report came (QTest::qWaitFor would keep processing a flood's
    // events long after that).
    bool wait(int timeoutMs)
    {
        if (reports < expected) {
            QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
            loop.exec();
        }
        return reports == expected;
    }
};

FetchSettings settings()
{
    FetchSettings settings;
    settings.timeoutMs = 8000;
    settings.firstByteTimeoutMs = 1500;
    settings.retryDelayMs = 20;
    settings.maximumRetries = 0;
    settings.maximumBodySize = 1024 * 1024;
    return settings;
}

// The longest time the event loop went without running a 5 ms timer.
class StallMeter
{
public:
    StallMeter()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout,
                         [this] { m_longest = qMax(m_longest, m_clock.restart()); });
        m_clock.start();
        m_timer.start();
    }
    qint64 longestMs() const { return m_longest; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

QByteArray rawAnswer(const QByteArray &head, const QByteArray &body)
{
    return "HTTP/1.1 " + head + "\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace

class TestHostilePartner : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        Preferences::useSettingsFile(m_dir.filePath(QStringLiteral("settings.ini")));
        QVERIFY(m_server.listen());
        m_server.setResponse("/ok", HttpTestServer::Response::page(WithAddress));
    }

    void aHeaderFloodFailsOnlyItsOwnCheck()
    {
        using R = HttpTestServer::Response;
        m_server.setResponse("/flood", R::behaving(R::Mode::HeaderFlood));
        QNetworkAccessManager network;
        std::vector<std::unique_ptr<Link>> links;
        std::vector<std::unique_ptr<VerificationManager>> managers;
        Counter counter;
        counter.expected = 8;
        StallMeter stalls;
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < 8; ++i) {
            links.push_back(link(m_server.url("/ok"), m_server.url(i == 0 ? "/flood" : "/ok")));
            managers.push_back(std::make_unique<VerificationManager>(&network));
            managers.back()->setFetchSettings(settings());
            managers.back()->verifyLink(links.back().get(), i, OwnURL, &counter);
        }
        QVERIFY(counter.wait(20000));
        const qint64 elapsed = clock.elapsed();
        QCOMPARE(managers[0]->result(), VerificationLinksPageNotLoaded);
        QVERIFY(!managers[0]->details().failure.isEmpty());
        for (size_t i = 1; i < managers.size(); ++i)
            QCOMPARE(managers[i]->result(), VerificationSucceeded);
        // The flooded fetch is released after its report: that must not block either.
        managers.clear();
        QTest::qWait(300);
        qInfo("a run of 8 checks with one header flood: %lld ms, longest event-loop stall %lld ms", elapsed,
              stalls.longestMs());
        // Ended by the wait for the first byte, not by the whole time-out.
        QVERIFY2(elapsed < settings().timeoutMs, qPrintable(QString::number(elapsed)));
        QVERIFY2(stalls.longestMs() < 1000, qPrintable(QString::number(stalls.longestMs())));
    }

    void pagesThatCannotBeDecodedAreNotLoaded_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("corrupt gzip")
            << rawAnswer("200 OK\r\nContent-Encoding: gzip",
                         "\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03garbage!" + WithAddress);
        QTest::newRow("chunk size of 2^64-1")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
                          "FFFFFFFFFFFFFFFF\r\n" +
                          WithAddress);
        QTest::newRow("500 KB Location") << rawAnswer(
            "302 Found\r\nLocation: http://127.0.0.1/" + QByteArray(500 * 1024, 'a'), WithAddress);
    }

    void pagesThatCannotBeDecodedAreNotLoaded()
    {
        QFETCH(QByteArray, answer);
        HttpTestServer::Response raw =
            HttpTestServer::Response::behaving(HttpTestServer::Response::Mode::Raw);
        raw.body = answer;
        m_server.setResponse("/broken", raw);
        const std::unique_ptr<VerificationManager> manager = check(m_server.url("/broken"));
        QCOMPARE(manager->result(), VerificationLinksPageNotLoaded);
        QVERIFY(!manager->details().failure.isEmpty());
    }

    void compressedBodiesPastTheCap()
    {
        // A bomb: 64 MB of spaces after the address, deflated to some 64 KB. Its compressed bytes
        // are never taken for the page.
        const QByteArray bombPage = WithAddress + QByteArray(64 * 1024 * 1024, ' ');
        HttpTestServer::Response bomb = HttpTestServer::Response::page(qCompress(bombPage, 9).mid(4));
        bomb.header("Content-Encoding", "deflate"); // a zlib stream, which qCompress makes after 4 bytes
        m_server.setResponse("/bomb", bomb);
        QFile::remove(check(m_server.url("/ok"))->tempFilePath());
        const std::unique_ptr<VerificationManager> exploded = check(m_server.url("/bomb"));
        QCOMPARE(exploded->result(), VerificationLinksPageNotLoaded);
        QVERIFY2(exploded->details().failure.contains("Decompression"),
                 qPrintable(exploded->details().failure));
        QVERIFY(!QFile::exists(exploded->tempFilePath()));

        // An ordinary page that inflates past the cap is cut there and judged by its beginning.
        QByteArray longPage = WithAddress;
        quint32 noise = 1;
        while (longPage.size() < 3 * settings().maximumBodySize) {
            noise = noise * 1103515245u + 12345u;
            longPage.append(char('a' + (noise >> 16) % 26));
        }
        HttpTestServer::Response deflated = HttpTestServer::Response::page(qCompress(longPage, 9).mid(4));
        deflated.header("Content-Encoding", "deflate");
        m_server.setResponse("/long", deflated);
        const std::unique_ptr<VerificationManager> cut = check(m_server.url("/long"));
        QCOMPARE(cut->result(), VerificationSucceeded);
        QVERIFY(cut->details().pageTruncated);
        QFile kept(cut->tempFilePath());
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), longPage.left(settings().maximumBodySize));
    }

    void credentialsAndCookiesStayPrivate()
    {
        HttpTestServer::Response cookie = HttpTestServer::Response::page(WithAddress);
        cookie.header("Set-Cookie", "session=partner-one; Path=/");
        m_server.setResponse("/cookie", cookie);
        m_server.setResponse("/missing", HttpTestServer::Response::withStatus(404));
        QNetworkAccessManager network;
        QString withCredentials = m_server.url("/cookie");
        withCredentials.replace("http://", "http://user:secret@");
        const std::unique_ptr<VerificationManager> first = check(withCredentials, &network);
        QCOMPARE(first->result(), VerificationSucceeded);
        QVERIFY(!first->details().pageFinalURL.toString().contains("secret"));
        QVERIFY(!first->details().summary().contains("secret"));

        m_server.resetCounters();
        const std::unique_ptr<VerificationManager> second = check(m_server.url("/ok"), &network);
        QCOMPARE(second->result(), VerificationSucceeded);
        for (const HttpTestServer::Request &request : m_server.requests())
            QVERIFY(!request.headers.contains("cookie"));

        QString refused =
            QStringLiteral("http://user:secret@127.0.0.1:%1/").arg(HttpTestServer::closedPort());
        const std::unique_ptr<VerificationManager> failed = check(refused, &network);
        QCOMPARE(failed->result(), VerificationLinksPageNotLoaded);
        QVERIFY(!failed->details().failure.contains("secret"));
        QVERIFY(!failed->details().pageFinalURL.toString().contains("secret"));
    }

private:
    static std::unique_ptr<Link> link(const QString &site, const QString &page)
    {
        LinkFields fields;
        fields.title = QStringLiteral("Partner");
        fields.categoryID = NoneCategoryID;
        fields.URL = site;
        fields.counterpartURL = page;
        auto link = std::make_unique<Link>();
        link->setTitle(fields);
        return link;
    }

    // Checks a links page on a partner whose site answers.
    std::unique_ptr<VerificationManager> check(const QString &page, QNetworkAccessManager *network = nullptr)
    {
        QNetworkAccessManager own;
        m_link = link(m_server.url("/ok"), page);
        auto manager = std::make_unique<VerificationManager>(network ? network : &own);
        manager->setFetchSettings(settings());
        Counter counter;
        if (manager->verifyLink(m_link.get(), 3, OwnURL, &counter))
            (void)counter.wait(15000);
        return manager;
    }

    HttpTestServer m_server;
    QTemporaryDir m_dir;
    std::unique_ptr<Link> m_link;
};

QTEST_GUILESS_MAIN(TestHostilePartner)
#include "tst_HostilePartner.moc"
