// Publishing the links page through the command line to real servers on 127.0.0.1: an OpenSSH
// server (its own configuration, host key and authorized key in a temporary folder) and an FTPS
// server (pyftpdlib with a certificate made here). What a new user meets: an unknown host key shown
// with its fingerprint and accepted only when named, the export put in place, a second publish
// sending nothing, a dry run, a changed host key refused, a certificate that does not verify.
#include "DatabaseBuilder.h"
#include "TestData.h"
#include "support/CliProcess.h"

#include "history/SitePublisher.h"
#include "model/DatabaseFile.h"
#include "publish/PublishDestination.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

namespace {

quint16 freePort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

bool waitForPort(quint16 port)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        if (socket.waitForConnected(100))
            return true;
        QTest::qWait(50);
    }
    return false;
}

QByteArray run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return process.readAllStandardOutput();
}

// The files' states of a publish printed with --json, as "state file" lines.
QStringList states(const CliRun &run)
{
    QStringList lines;
    for (const QJsonValue &value : QJsonDocument::fromJson(run.out).array())
        lines << value["state"].toString() + ' ' + value["file"].toString();
    return lines;
}

// An OpenSSH server of the test's own on 127.0.0.1, logging in with a key.
class SshServer
{
public:
    explicit SshServer(const QString &folder) : m_folder(folder) {}
    ~SshServer() { stop(); }

    bool start()
    {
        // The privilege-separation directory that the openssh-server package makes at its service's start.
        QDir().mkpath("/run/sshd");
        if (!QFile::exists(m_folder + "/client_key"))
            run("ssh-keygen", {"-q", "-t", "ed25519", "-N", "", "-f", m_folder + "/client_key"});
        QFile::copy(m_folder + "/client_key.pub", m_folder + "/authorized_keys");
        QFile config(m_folder + "/sshd_config");
        if (!config.open(QIODevice::WriteOnly))
            return false;
        if (m_port == 0)
            m_port = freePort();
        config.write(
            QStringLiteral("Port %1\nListenAddress 127.0.0.1\nHostKey %2/host_key\nPidFile %2/sshd.pid\n"
                           "AuthorizedKeysFile %2/authorized_keys\nStrictModes no\nUsePAM no\n"
                           "PasswordAuthentication no\nKbdInteractiveAuthentication no\n"
                           "PermitRootLogin prohibit-password\nSubsystem sftp internal-sftp\n"
                           "LogLevel ERROR\n")
                .arg(m_port)
                .arg(m_folder)
                .toUtf8());
        config.close();
        m_process.start("/usr/sbin/sshd", {"-D", "-e", "-f", m_folder + "/sshd_config"});
        return m_process.waitForStarted() && waitForPort(m_port);
    }
    // A new host key, as a server that was replaced, or an impostor, has.
    void makeHostKey()
    {
        QFile::remove(m_folder + "/host_key");
        QFile::remove(m_folder + "/host_key.pub");
        run("ssh-keygen", {"-q", "-t", "ed25519", "-N", "", "-f", m_folder + "/host_key"});
    }
    QString fingerprint() const
    {
        return QString::fromLatin1(
            run("ssh-keygen", {"-l", "-f", m_folder + "/host_key.pub"}).split(' ').value(1));
    }
    void stop()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            m_process.waitForFinished(5000);
        }
    }
    quint16 port() const { return m_port; }
    QString clientKey() const { return m_folder + "/client_key"; }

private:
    QString m_folder;
    QProcess m_process;
    quint16 m_port = 0;
};

} // namespace

class TestSitePublisher : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString writeDatabase(DatabaseBuilder &db)
    {
        SiteProfileTexts profile;
        profile.title = "Marsh";
        profile.URL = "http://marsh.example/";
        profile.linksURL = "http://marsh.example/links/partners.html";
        db.store().setSiteProfile(profile);
        db.store().setRenderMode(RenderModePagePerCategory);
        const QString site = m_dir.filePath("marsh.site");
        return DatabaseFile::write(db.store(), site) ? site : QString();
    }

private slots:
    void destinationsAreReadAndRefused()
    {
        const QList<QPair<const char *, const char *>> good{
            {"sftp://ann@host.example:2222/srv/www", "sftp://ann@host.example:2222/srv/www"},
            {"sftp://ann@host.example/~/public_html", "sftp://ann@host.example:22/~/public_html"},
            {"ftps://ann@host.example/htdocs/links", "ftps://ann@host.example:21/htdocs/links"}};
        for (const auto &[text, shown] : good) {
            PublishDestination destination;
            QVERIFY2(PublishDestination::parse(text, destination), text);
            QCOMPARE(destination.text(), QString(shown));
        }
        for (const char *text :
             {"ftp://ann@host.example/x", "http://ann@host.example/", "sftp://host.example/x",
              "sftp://ann:secret@host.example/x", "ann@host.example"}) {
            PublishDestination destination;
            QString error;
            QVERIFY2(!PublishDestination::parse(text, destination, &error) && !error.isEmpty(), text);
        }
        // Kept in the database as named strings, and read back.
        PublishDestination destination;
        QVERIFY(PublishDestination::parse("sftp://ann@host.example:2222/srv/www", destination));
        destination.keyFile = "/home/ann/.ssh/id_ed25519";
        CollectionManager store;
        destination.applyTo(store);
        const PublishDestination read = PublishDestination::fromCollectionManager(store);
        QCOMPARE(read.text(), destination.text());
        QCOMPARE(read.keyFile, destination.keyFile);
    }

    void publishesOverSftpOnlyWhatChangedAndRefusesAChangedHostKey()
    {
        QTemporaryDir serverFolder;
        SshServer server(serverFolder.path());
        server.makeHostKey();
        QVERIFY2(server.start(), "sshd did not start (Debian package openssh-server)");
        DatabaseBuilder db;
        db.defaultCategory().link("Alder", LinkStatusApproved, "http://alder.example/");
        db.category("Birds", "birds").link("Kestrel", LinkStatusApproved, "http://kestrel.example/");
        const QString site = writeDatabase(db);
        const QString remote = m_dir.filePath("www/links");
        const QString to = QStringLiteral("sftp://%1@127.0.0.1:%2%3")
                               .arg(qEnvironmentVariable("USER", "root"))
                               .arg(server.port())
                               .arg(remote);
        const CliOptions home = CliOptions().at(m_dir.filePath("home"));
        const QStringList publish{"publish", site, "--to", to, "--key", server.clientKey(), "--json"};

        // Unknown: refused, its fingerprint named, nothing sent.
        CliRun result = runCli(publish, home);
        QCOMPARE(result.status, 4);
        QVERIFY2(result.err.contains("--accept-host-key " + server.fingerprint().toLatin1()),
                 result.err.constData());
        QVERIFY(!QFile::exists(remote + "/partners.html"));
        result = runCli(
            publish + QStringList{"--accept-host-key", "SHA256:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"},
            home);
        QCOMPARE(result.status, 4);

        // Accepted: the pages are in place, the index page last, no temporary file left.
        result = runCli(publish + QStringList{"--accept-host-key", server.fingerprint()}, home);
        QVERIFY2(result.status == 0, result.err.constData());
        QCOMPARE(states(result), QStringList({"sent birds.html", "sent partners.html"}));
        QList<SiteUploader::File> files;
        QVERIFY(SitePublisher::exportFiles(db.store(), files));
        QCOMPARE(fileContents(remote + "/partners.html"), files.constLast().bytes);
        QCOMPARE(QDir(remote).entryList(QDir::Files | QDir::Hidden),
                 QStringList({"birds.html", "partners.html"}));

        // Known now: nothing changed, nothing sent; a change is listed by a dry run, then sent alone.
        result = runCli(publish, home);
        QCOMPARE(states(result), QStringList({"unchanged birds.html", "unchanged partners.html"}));
        db.defaultCategory().link("Heron", LinkStatusApproved, "http://heron.example/");
        QVERIFY(DatabaseFile::write(db.store(), site));
        result = runCli(publish + QStringList{"--dry-run"}, home);
        QCOMPARE(states(result), QStringList({"unchanged birds.html", "would-send partners.html"}));
        QVERIFY(!fileContents(remote + "/partners.html").contains("Heron"));
        result = runCli(publish, home);
        QCOMPARE(states(result), QStringList({"unchanged birds.html", "sent partners.html"}));
        QVERIFY(fileContents(remote + "/partners.html").contains("Heron"));

        // A changed key is refused even when named: the page stays as it was.
        server.stop();
        server.makeHostKey();
        QVERIFY(server.start());
        db.defaultCategory().link("Ibis", LinkStatusApproved, "http://ibis.example/");
        QVERIFY(DatabaseFile::write(db.store(), site));
        result = runCli(publish + QStringList{"--accept-host-key", server.fingerprint()}, home);
        QCOMPARE(result.status, 4);
        QVERIFY2(result.err.contains("CHANGED"), result.err.constData());
        QVERIFY(!fileContents(remote + "/partners.html").contains("Ibis"));
    }

    void ftpsRefusesACertificateThatDoesNotVerify()
    {
        QTemporaryDir folder;
        const QString cert = folder.filePath("cert.pem");
        const QString key = folder.filePath("key.pem");
        QProcess openssl;
        openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out",
                                  cert, "-days", "2", "-subj", "/CN=127.0.0.1"});
        QVERIFY(openssl.waitForFinished(60000) && openssl.exitCode() == 0);
        QVERIFY(QDir(folder.path()).mkdir("root"));
        const quint16 port = freePort();
        QProcess server;
        const QString python = QStandardPaths::findExecutable("python3", {"/usr/bin"});
        server.start(python.isEmpty() ? QStringLiteral("python3") : python,
                     {QStringLiteral(QM_SOURCE_DIR "/tests/support/ftps_server.py"), QString::number(port),
                      folder.filePath("root"), "webmaster", "secret", cert, key});
        QVERIFY2(server.waitForReadyRead(20000),
                 "the FTPS server did not start (Debian package python3-pyftpdlib)");

        DatabaseBuilder db;
        db.link("Alder", LinkStatusApproved, "http://alder.example/");
        const QString site = writeDatabase(db);
        qputenv("QUILLMARSH_PUBLISH_PASSWORD", "secret");
        const CliRun result =
            runCli({"publish", site, "--to", QStringLiteral("ftps://webmaster@127.0.0.1:%1/site").arg(port)},
                   CliOptions().at(m_dir.filePath("home")));
        qunsetenv("QUILLMARSH_PUBLISH_PASSWORD");
        server.kill();
        server.waitForFinished();
        QCOMPARE(result.status, 4);
        QVERIFY2(result.err.contains("certificate could not be verified"), result.err.constData());
        // The fingerprint offered is that of the certificate's public key, as OpenSSL computes it.
        QProcess hash;
        hash.start("sh",
                   {"-c", "openssl x509 -in '" + cert +
                              "' -pubkey -noout | openssl pkey -pubin -outform der | openssl dgst -sha256 "
                              "-binary | base64"});
        QVERIFY(hash.waitForFinished(30000));
        const QByteArray expected = "SHA256:" + hash.readAllStandardOutput().trimmed().replace("=", "");
        QVERIFY2(result.err.contains("--accept-host-key " + expected), result.err.constData());
        QVERIFY(QDir(folder.filePath("root")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    }
};

QTEST_MAIN(TestSitePublisher)
#include "tst_sitepublisher.moc"
