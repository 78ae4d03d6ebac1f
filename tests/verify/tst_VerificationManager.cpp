#include "support/CliProcess.h"
#include "support/HttpTestServer.h"

#include "model/Link.h"
#include "model/Preferences.h"
#include "model/TemporaryFolder.h"
#include "verify/VerificationManager.h"
#include "verify/VerificationTarget.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

const QString OwnURL = QStringLiteral("http://www.mysite.example/");
const QByteArray WithAddress = "<html><a href=\"http://www.mysite.example/\">Mine</a></html>";
using R = HttpTestServer::Response;

struct Recorder : VerificationTarget
{
    int reports = 0;
    int expected = 1;
    bool inside = false;
    bool reportedInside = false;
    QEventLoop loop;
    void verificationCompleted(VerificationManager *) override
    {
        reportedInside = inside;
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

struct Check
{
    VerificationResult result = 0;
    bool synchronous = false;
    int reports = 0;
    VerificationDetails details;
    QString tempFile;
};

FetchSettings fastSettings()
{
    return {.timeoutMs = 500, .maximumBodySize = 1024 * 1024, .retryDelayMs = 20};
}

// Long enough that a hostile page fails by its own fault, not by the time-out.
FetchSettings hostileSettings()
{
    return {.timeoutMs = 8000,
            .firstByteTimeoutMs = 1500,
            .maximumBodySize = 1024 * 1024,
            .maximumRetries = 0,
            .retryDelayMs = 20};
}

R behaving(R::Mode mode, const QByteArray &body)
{
    R response = R::behaving(mode);
    response.body = body;
    return response;
}

QByteArray rawAnswer(const QByteArray &head, const QByteArray &body)
{
    return "HTTP/1.1 " + head + "\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// Host names answered from the table, as the system's resolver would, without asking anyone.
FetchSettings::HostLookup resolvingTo(const QHash<QString, QString> &names)
{
    return [names](const QString &host, QObject *context,
                   std::function<void(const QList<QHostAddress> &)> done) {
        QList<QHostAddress> found;
        if (names.contains(host))
            found << QHostAddress(names.value(host));
        QTimer::singleShot(0, context, [done, found] { done(found); });
    };
}

std::unique_ptr<Link> partnerLink(const QString &site, const QString &page)
{
    auto link = std::make_unique<Link>();
    link->setTitle({.title = QStringLiteral("Partner"),
                    .categoryID = NoneCategoryID,
                    .URL = site,
                    .counterpartURL = page});
    return link;
}

} // namespace

// One check against a local server, and partners that attack the checker rather than link back,
// whose behaviour must never spoil the checks of others.
class TestVerificationManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        Preferences::useSettingsFile(m_dir.filePath(QStringLiteral("settings.ini")));
        QVERIFY(m_server.listen());
        m_server.setResponse("/ok", R::page(WithAddress));
        m_server.setResponse("/without", R::page("<html><a href=\"http://other.example/\">Other</a></html>"));
        m_server.setResponse("/error500", R::withStatus(500, WithAddress));
        m_server.setResponse("/hang", R::behaving(R::Mode::NeverAnswer));
        m_server.setResponse("/drop", R::behaving(R::Mode::CloseWithoutAnswer));
        m_server.setResponse("/slow-body", R::behaving(R::Mode::TrickleBody));
        m_server.setResponse("/endless", behaving(R::Mode::EndlessBody, WithAddress));
        m_server.setResponse("/redirect", R::redirect("/redirect2", 301));
        m_server.setResponse("/redirect2", R::redirect(m_server.url("/ok").toUtf8()));
        m_server.setResponse("/loop", R::redirect("/loop"));
        m_server.setResponse("/to-file", R::redirect("file:///etc/hostname"));
        // Answers that cannot be decoded.
        const auto raw = [](const QByteArray &answer) { return behaving(R::Mode::Raw, answer); };
        m_server.setResponse(
            "/corrupt-gzip",
            raw(rawAnswer("200 OK\r\nContent-Encoding: gzip",
                          "\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03garbage!" + WithAddress)));
        m_server.setResponse("/huge-chunk",
                             raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
                                 "FFFFFFFFFFFFFFFF\r\n" +
                                 WithAddress));
        m_server.setResponse("/huge-location", raw(rawAnswer("302 Found\r\nLocation: http://127.0.0.1/" +
                                                                 QByteArray(500 * 1024, 'a'),
                                                             WithAddress)));
        QVERIFY(writeFile(m_dir.filePath(QStringLiteral("links.html")), WithAddress));
    }

    void resultCodes_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("page");
        QTest::addColumn<char>("expected");
        QTest::addColumn<bool>("synchronous");
        const auto row = [](const char *name, const char *site, const char *page, char result,
                            bool synchronous = false) {
            QTest::newRow(name) << QString(site) << QString(page) << result << synchronous;
        };
        row("found", "/ok", "/ok", VerificationSucceeded);
        row("partner address without scheme", "www.partner.example", "/ok", VerificationNoResponse, true);
        row("partner refuses", "closed", "/ok", VerificationNoResponse);
        row("partner never answers", "/hang", "/ok", VerificationNoResponse);
        row("partner fails, links page blank", "closed", "http://", VerificationNoResponse);
        row("partner is a device", "file:///dev/zero", "/ok", VerificationNoResponse);
        row("links page blank", "/ok", "", VerificationNoLinksPageURL);
        row("links page only the scheme", "/ok", "http://", VerificationNoLinksPageURL);
        row("links page not valid", "/ok", "links.example/page", VerificationLinksPageNotLoaded);
        row("links page 500 holding the address", "/ok", "/error500", VerificationLinksPageNotLoaded);
        row("links page refuses", "/ok", "closed", VerificationLinksPageNotLoaded);
        row("links page never answers", "/ok", "/hang", VerificationLinksPageNotLoaded);
        row("links page never ends", "/ok", "/slow-body", VerificationLinksPageNotLoaded);
        row("links page dropped", "/ok", "/drop", VerificationLinksPageNotLoaded);
        row("links page redirect loop", "/ok", "/loop", VerificationLinksPageNotLoaded);
        row("links page redirected to a file", "/ok", "/to-file", VerificationLinksPageNotLoaded);
        row("links page gzip corrupt", "/ok", "/corrupt-gzip", VerificationLinksPageNotLoaded);
        row("links page chunk of 2^64-1", "/ok", "/huge-chunk", VerificationLinksPageNotLoaded);
        row("links page 500 KB Location", "/ok", "/huge-location", VerificationLinksPageNotLoaded);
        row("address missing", "/ok", "/without", VerificationLinkNotFound);
        row("redirected twice", "/ok", "/redirect", VerificationSucceeded);
        row("huge page cut at the cap", "/ok", "/endless", VerificationSucceeded);
        row("links page is a file", "/ok", "file", VerificationSucceeded);
    }

    void resultCodes()
    {
        QFETCH(QString, site);
        QFETCH(QString, page);
        QFETCH(char, expected);
        QFETCH(bool, synchronous);
        m_server.resetCounters();
        const Check result = check(site, page);
        QCOMPARE(result.result, expected);
        QCOMPARE(result.reports, 1);
        QCOMPARE(result.synchronous, synchronous);
        if (synchronous)
            QCOMPARE(m_server.totalRequests(), 0);
        // A links page is only fetched once the partner's site answered.
        if (expected == VerificationNoResponse)
            QVERIFY(m_server.requestCount(page) == 0 || page == site);
        if (expected == VerificationNoLinksPageURL)
            QCOMPARE(m_server.requestCount(site), 1);
        // Beside the code, what the check found out: only a page that loaded judges the link.
        const bool noAddress = synchronous || expected == VerificationNoLinksPageURL ||
                               page == QLatin1String("links.example/page");
        const CheckOutcome outcome = expected == VerificationSucceeded      ? CheckOutcome::Linked
                                     : expected == VerificationLinkNotFound ? CheckOutcome::NotLinked
                                     : noAddress                            ? CheckOutcome::None
                                                                            : CheckOutcome::Unreachable;
        QCOMPARE(result.details.outcome, outcome);
        // A failed check says why.
        if (expected == VerificationLinksPageNotLoaded ||
            (expected == VerificationNoResponse && !synchronous))
            QVERIFY(!result.details.failure.isEmpty() || result.details.pageStatus >= 400);
    }

    void transientFailuresAreRetried()
    {
        // How often and how long is the retry policy's matrix; here that the fetches follow it.
        m_server.setResponses("/busy-once",
                              {R::withStatus(429).header("Retry-After", "0"), R::page(WithAddress)});
        m_server.setResponse("/always-busy", R::withStatus(503));
        const R dropped = R::behaving(R::Mode::CloseWithoutAnswer);
        m_server.setResponses("/dropped-twice", {dropped, dropped, dropped, R::page(WithAddress)});
        m_server.setResponses("/site-busy", {R::withStatus(503), R::page("up")});

        Check result = check("/ok", "/busy-once");
        QCOMPARE(result.result, VerificationSucceeded);
        QCOMPARE(m_server.requestCount("/busy-once"), 2);
        QCOMPARE(result.details.retries, 1);
        QCOMPARE(check("/ok", "/always-busy").result, VerificationLinksPageNotLoaded);
        QCOMPARE(m_server.requestCount("/always-busy"), 3); // two retries, then the failure
        // Dropped connections are retried (the HTTP client may add tries of its own).
        QCOMPARE(check("/ok", "/dropped-twice").result, VerificationSucceeded);

        // A busy partner site has answered all the same: no retry needed.
        result = check("/site-busy", "/ok");
        QCOMPARE(result.result, VerificationSucceeded);
        QCOMPARE(m_server.requestCount("/site-busy"), 1);
        QCOMPARE(result.details.siteStatus, 503);

        // Neither a time-out nor a missing page is retried.
        m_server.resetCounters();
        QCOMPARE(check("/ok", "/hang").result, VerificationLinksPageNotLoaded);
        QCOMPARE(check("/ok", "/missing").result, VerificationLinksPageNotLoaded);
        QCOMPARE(m_server.requestCount("/hang"), 1);
        QCOMPARE(m_server.requestCount("/missing"), 1);
    }

    void detailsBesideTheResultAndThePageKept()
    {
        m_server.setResponse(
            "/nofollow", R::page("<html><head><meta name=robots content=noindex></head>"
                                 "<a rel=\"nofollow sponsored\" href=\"http://mysite.example/x\">me</a>"));
        m_server.setResponse(
            "/header-noindex",
            R::page("<a href=\"http://www.mysite.example/\">me</a>").header("X-Robots-Tag", "noindex"));
        m_server.setResponse("/moved", R::redirect("/nofollow"));

        Check result = check("/ok", "/moved");
        QCOMPARE(result.result, VerificationSucceeded); // the second search string, on the redirected page
        QCOMPARE(result.details.pageStatus, 200);
        QCOMPARE(result.details.pageFinalURL.toString(), m_server.url("/nofollow"));
        QCOMPARE(result.details.foundString, QStringLiteral("http://mysite.example"));
        // What the page says is the analyzer's matrix; here only that it arrives.
        QVERIFY(result.details.noindex && result.details.pageRedirected);
        QVERIFY(result.details.summary().contains(
            QStringLiteral("no followed link: marked nofollow, sponsored")));

        result = check("/ok", "/header-noindex");
        QVERIFY(!result.details.pageRedirected && result.details.noindex);

        result = check("/ok", "/endless");
        QVERIFY(result.details.pageTruncated);
        QCOMPARE(QFileInfo(result.tempFile).size(), fastSettings().maximumBodySize);

        // The page is decoded by the charset its server names (the matrix is the decoder's): the own
        // host, written without scheme or www, is found in UTF-16 text without a byte-order mark.
        const QString text = QStringLiteral("<a href=\"http://www.m\u00fcller.example/\">M\u00fcller</a>");
        QStringEncoder utf16(QStringConverter::Utf16LE);
        m_server.setResponse("/utf16", R::page(utf16(text), "text/html; charset=utf-16le"));
        result = check("/ok", "/utf16", QStringLiteral("M\u00fcller.example"));
        QCOMPARE(result.result, VerificationSucceeded);
        QCOMPARE(result.details.anchorText, QStringLiteral("M\u00fcller"));

        // A page too complex to read is not one that lacks the link.
        m_server.setResponse("/deep", R::page(QByteArray("<div>").repeated(300000) + WithAddress));
        result = check("/ok", "/deep");
        QCOMPARE(result.result, VerificationLinksPageNotLoaded);
        QVERIFY(result.details.pageTooComplex);
        QCOMPARE(result.details.summary(), QStringLiteral("site: HTTP 200; links page: HTTP 200; the page is "
                                                          "too complex to analyse; only the beginning of the "
                                                          "page searched"));

        // The page is kept in the private folder, also for a link not found.
        result = check("/ok", "/without");
        QCOMPARE(QFileInfo(result.tempFile).fileName(), QStringLiteral("verify7.html"));
        QVERIFY(fileContents(result.tempFile).contains("http://other.example/"));
        const QFileInfo folder(QFileInfo(result.tempFile).absolutePath());
        QCOMPARE(folder.fileName(), TemporaryFolder::FolderName);
        QCOMPARE(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                         QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
                 QFile::Permissions());

        // A folder opened up by someone is made private again.
        QFile::setPermissions(folder.absoluteFilePath(), QFile::Permissions(0x7777));
        QCOMPARE(TemporaryFolder::path(), folder.absoluteFilePath());
        QCOMPARE(QFileInfo(folder.absoluteFilePath()).permissions() & QFile::ReadOther, QFile::Permissions());
    }

    void aMissingLinkIsLookedAtAgain()
    {
        // The server counts the fetches: missing once, missing for good, then the second look fails.
        const QByteArray missing = "<html><p>Links will be back soon</p></html>";
        m_server.setResponses("/missing-once", {R::page(missing), R::page(WithAddress)});
        m_server.setResponse("/missing-for-good", R::page(missing));
        m_server.setResponses("/missing-then-down", {R::page(missing), R::withStatus(503)});
        m_server.setResponse(
            "/wall",
            R::withStatus(403, "<title>Just a moment...</title>").header("cf-mitigated", "challenge"));
        m_server.resetCounters();

        Check result = checkFoundBefore("/missing-once");
        QCOMPARE(result.result, VerificationSucceeded);
        QCOMPARE(result.details.outcome, CheckOutcome::Linked);
        QVERIFY(result.details.missingFromFirstFetch && !result.details.confirmed);
        QVERIFY(result.details.summary().contains("the link was missing from the first fetch"));
        QCOMPARE(m_server.requestCount("/missing-once"), 2);
        // The second look asks caches on the way for a fresh copy, after the pause.
        const auto pageRequests = [this](const char *path) {
            QList<HttpTestServer::Request> found;
            for (const HttpTestServer::Request &request : m_server.requests())
                found += request.path == path ? QList{request} : QList<HttpTestServer::Request>();
            return found;
        };
        const QList<HttpTestServer::Request> looks = pageRequests("/missing-once");
        QCOMPARE(looks.at(1).headers.value("cache-control"), QByteArray("no-cache"));
        QCOMPARE(looks.at(1).headers.value("pragma"), QByteArray("no-cache"));
        // The pause is a coarse timer, which may fire up to 5 % early.
        QVERIFY(looks.at(1).receivedAtMs - looks.at(0).receivedAtMs >= 190);

        result = checkFoundBefore("/missing-for-good");
        QCOMPARE(result.result, VerificationLinkNotFound);
        QCOMPARE(result.details.outcome, CheckOutcome::NotLinked);
        QVERIFY(result.details.confirmed);
        QCOMPARE(m_server.requestCount("/missing-for-good"), 2);

        // A second look that cannot load the page proves nothing.
        result = checkFoundBefore("/missing-then-down");
        QCOMPARE(result.result, VerificationLinksPageNotLoaded);
        QCOMPARE(result.details.outcome, CheckOutcome::Unreachable);
        QVERIFY(!result.details.confirmed && result.details.missingFromFirstFetch);

        // A wall is no missing link: nothing to look at again. A link never found is not looked for twice.
        result = checkFoundBefore("/wall");
        QCOMPARE(result.details.outcome, CheckOutcome::Blocked);
        QCOMPARE(result.details.challengeService, QStringLiteral("Cloudflare"));
        QCOMPARE(m_server.requestCount("/wall"), 1);
        m_server.resetCounters();
        result = checkFoundBefore("/missing-for-good", false);
        QVERIFY(!result.details.confirmed);
        QCOMPARE(m_server.requestCount("/missing-for-good"), 1);
    }

    void preferencesAreReadWhenTheFetchStarts()
    {
        Preferences::setValue(Preferences::VerificationTimeout, 1);
        Preferences::setValue(Preferences::VerificationUserAgent, QStringLiteral("QuillmarshTest/1.0"));
        m_server.resetCounters();
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(check("/ok", "/hang", OwnURL, std::nullopt).result, VerificationLinksPageNotLoaded);
        QVERIFY2(clock.elapsed() >= 900 && clock.elapsed() < 5000,
                 qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(m_server.requests().value(0).headers.value("user-agent"), QByteArray("QuillmarshTest/1.0"));
        Preferences::remove(Preferences::VerificationUserAgent);
        m_server.resetCounters();
        check("/ok", "/ok", OwnURL, std::nullopt);
        QVERIFY(m_server.requests().value(0).headers.value("user-agent").startsWith("Mozilla/5.0"));
    }

    void pagesThatMoveAreFollowed()
    {
        // An HTTP redirect, a <meta> refresh and a Refresh header, each a hop of the list.
        m_server.setResponse("/moved-permanently", R::redirect("/meta-refresh", 301));
        m_server.setResponse(
            "/meta-refresh",
            R::page("<head><meta http-equiv=\"refresh\" content=\"0; url=/header-refresh\">"));
        m_server.setResponse("/header-refresh", R::page("<p>Moved</p>").header("Refresh", "3;url=/ok"));
        const Check moved = check("/ok", "/moved-permanently");
        QCOMPARE(moved.result, VerificationSucceeded);
        QCOMPARE(moved.details.pageFinalURL.toString(), m_server.url("/ok"));
        QCOMPARE(moved.details.pageRedirects,
                 QList<RedirectHop>({{QUrl(m_server.url("/moved-permanently")), 301, false},
                                     {QUrl(m_server.url("/meta-refresh")), 200, true},
                                     {QUrl(m_server.url("/header-refresh")), 200, true}}));

        // A loop is named, whatever kinds of hop make it.
        m_server.setResponse("/refresh-a", R::page("<meta http-equiv=refresh content='1;url=/refresh-b'>"));
        m_server.setResponse("/refresh-b", R::redirect("/refresh-a"));
        const Check loop = check("/ok", "/refresh-a");
        QCOMPARE(loop.result, VerificationLinksPageNotLoaded);
        QCOMPARE(loop.details.failure, QStringLiteral("The pages redirect in a loop: %1 \u2192 %2 \u2192 %1")
                                           .arg(m_server.url("/refresh-a"), m_server.url("/refresh-b")));
        QCOMPARE(loop.details.summary(), QStringLiteral("site: HTTP 200; ") + loop.details.failure);

        // Ten hops of both kinds together are followed; an eleventh is not.
        for (int i = 0; i < 11; ++i) {
            const QByteArray next = "/hop" + QByteArray::number(i + 1);
            m_server.setResponse(QStringLiteral("/hop%1").arg(i),
                                 i % 2 ? R::redirect(next)
                                       : R::page("<meta http-equiv=refresh content=\"0;url=" + next + "\">"));
        }
        m_server.setResponse("/hop11", R::page(WithAddress));
        QCOMPARE(check("/ok", "/hop1").result, VerificationSucceeded);
        const Check tooMany = check("/ok", "/hop0");
        QCOMPARE(tooMany.result, VerificationLinksPageNotLoaded);
        QCOMPARE(tooMany.details.failure, QStringLiteral("Too many redirects."));
    }

    void redirectsJudgedByWhereTheyLead()
    {
        // Names resolve to the addresses of the table, and the local server is the proxy of every
        // request: the pages of the internet and of an intranet are all served here.
        m_proxy = QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), m_server.port());
        const auto noProxyAfterwards = qScopeGuard([this] { m_proxy.reset(); });
        FetchSettings settings = fastSettings();
        settings.lookUpHost = resolvingTo({{"partner.example", "203.0.113.10"},
                                           {"www.partner.example", "203.0.113.10"},
                                           {"moved.example", "198.51.100.20"},
                                           {"www.mysite.example", "198.51.100.30"},
                                           {"intranet.example", "10.1.2.3"},
                                           {"router.example", "192.168.1.1"}});
        const QString loopback = m_server.url("/ok");
        m_server.setResponse("http://partner.example/to-loopback", R::redirect(loopback.toUtf8()));
        m_server.setResponse("http://partner.example/to-intranet",
                             R::redirect("http://intranet.example/links"));
        m_server.setResponse("http://partner.example/to-other-site",
                             R::redirect("http://moved.example/links"));
        m_server.setResponse("http://partner.example/to-own-site", R::redirect("http://www.mysite.example/"));
        m_server.setResponse("http://intranet.example/to-router", R::redirect("http://router.example/links"));
        m_server.setResponse("http://www.partner.example/links", R::redirect("http://partner.example/links"));
        for (const char *page :
             {"http://partner.example/links", "http://intranet.example/links", "http://router.example/links",
              "http://moved.example/links", "http://www.mysite.example/"})
            m_server.setResponse(page, R::page(WithAddress));

        const struct
        {
            const char *page;
            VerificationResult result;
            QString said; // in the failure, else in the summary
        } cases[] = {
            {"http://partner.example/to-loopback", VerificationLinksPageNotLoaded,
             QStringLiteral("Redirected from the internet to 127.0.0.1, an address on the local network: not "
                            "followed.")},
            {"http://partner.example/to-intranet", VerificationLinksPageNotLoaded, "intranet.example"},
            {"http://intranet.example/to-router", VerificationSucceeded, ""},
            {"http://partner.example/to-other-site", VerificationSucceeded,
             "the links page moved to another site, moved.example"},
            {"http://partner.example/to-own-site", VerificationLinkNotFound,
             "the links page leads to your own site (http://www.mysite.example/)"},
        };
        for (const auto &each : cases) {
            m_server.resetCounters();
            const Check result = check("/ok", each.page, OwnURL, settings);
            QVERIFY2(result.result == each.result, each.page);
            const QString said = result.result == VerificationLinksPageNotLoaded ? result.details.failure
                                                                                 : result.details.summary();
            QVERIFY2(said.contains(each.said), qPrintable(QLatin1String(each.page) + u' ' + said));
        }
        // Dropping the "www." is no move to another site.
        QVERIFY(!check("/ok", "http://www.partner.example/links", OwnURL, settings)
                     .details.summary()
                     .contains(QLatin1String("another site")));
        // Nothing was asked of the local network on behalf of a page on the internet.
        QCOMPARE(m_server.requestCount("http://intranet.example/links"), 0);
        QVERIFY(!m_server.requests().isEmpty() && m_server.requests().constLast().path.startsWith("http://"));
    }

    void headerFieldsPastTheClientsLimit()
    {
        // The server adds Content-Length and Connection to the page's Content-Type and these.
        const auto withFields = [](int count) {
            R response = R::page(WithAddress);
            for (int i = 3; i < count; ++i)
                response.header("X-Field-" + QByteArray::number(i), "value");
            return response;
        };
        m_server.setResponse("/fields-100", withFields(100));
        m_server.setResponse("/fields-101", withFields(101));
        QCOMPARE(check("/ok", "/fields-100", OwnURL, hostileSettings()).result, VerificationSucceeded);

        // Failed at once, not by the time-out after a body that never ends.
        QElapsedTimer clock;
        clock.start();
        const Check refused = check("/ok", "/fields-101", OwnURL, hostileSettings());
        QCOMPARE(refused.result, VerificationLinksPageNotLoaded);
        QCOMPARE(refused.details.failure, QStringLiteral("The partner's server sent too many header fields"));
        QVERIFY2(clock.elapsed() < hostileSettings().firstByteTimeoutMs,
                 qPrintable(QString::number(clock.elapsed())));
        // A partner's site that answers so has answered all the same.
        QCOMPARE(check("/fields-101", "/ok", OwnURL, hostileSettings()).result, VerificationSucceeded);
    }

    void cancelReportsNothing()
    {
        QNetworkAccessManager network;
        // The partner's site hangs, then the links page does.
        for (const auto &[site, page] : {std::pair("/hang", "/ok"), std::pair("/ok", "/hang")}) {
            m_server.resetCounters();
            const auto link = partnerLink(m_server.url(site), m_server.url(page));
            VerificationManager manager(&network);
            manager.setFetchSettings(fastSettings());
            Recorder recorder;
            QVERIFY(manager.verifyLink(link.get(), 0, OwnURL, &recorder));
            QVERIFY(QTest::qWaitFor([&] { return m_server.requestCount("/hang") == 1; }, 5000));
            manager.cancel();
            QVERIFY(!manager.isRunning());
            QTest::qWait(700); // longer than the time-out
            QCOMPARE(recorder.reports, 0);
            QTRY_COMPARE(m_server.inFlight(), 0); // the connection was closed
        }
    }

    void aPageIsReadOffTheCheckingThread()
    {
        // Deep enough that the parser gives up only at its time limit, a second of its own thread.
        m_server.setResponse("/nested", R::page(QByteArray("<div>").repeated(200000) + WithAddress));
        QTimer ticker;
        QElapsedTimer sinceTick;
        qint64 longestStall = 0;
        ticker.callOnTimeout([&] { longestStall = qMax(longestStall, sinceTick.restart()); });
        sinceTick.start();
        ticker.start(5);
        const Check nested = check("/ok", "/nested", OwnURL, hostileSettings());
        ticker.stop();
        QCOMPARE(nested.result, VerificationLinksPageNotLoaded);
        QVERIFY(nested.details.pageTooComplex);
        // Far below the parse's second; not a tight bound, for slow and sanitized builds.
        QVERIFY2(longestStall < 200, qPrintable(QString::number(longestStall)));

        // Stopped, or gone, while its page is being read: nothing is reported, and the late result
        // reaches no one.
        QNetworkAccessManager network;
        for (const bool destroyed : {false, true}) {
            const auto link = partnerLink(m_server.url("/ok"), m_server.url("/nested"));
            auto manager = std::make_unique<VerificationManager>(&network);
            manager->setFetchSettings(hostileSettings());
            Recorder recorder;
            const QString kept = TemporaryFolder::filePath(QStringLiteral("verify0.html"));
            QFile::remove(kept);
            QVERIFY(manager->verifyLink(link.get(), 0, OwnURL, &recorder));
            // The page is kept before it is read.
            QVERIFY(QTest::qWaitFor([&] { return QFile::exists(kept); }, 10000));
            QVERIFY(manager->isRunning());
            if (destroyed) {
                manager.reset();
            } else {
                manager->cancel();
                QVERIFY(!manager->isRunning());
            }
            QTest::qWait(1500); // the parse has given up meanwhile
            QCOMPARE(recorder.reports, 0);
        }
    }

    void aHeaderFloodFailsOnlyItsOwnCheck()
    {
        m_server.setResponse("/flood", R::behaving(R::Mode::HeaderFlood));
        QNetworkAccessManager network;
        std::vector<std::unique_ptr<Link>> links;
        std::vector<std::unique_ptr<VerificationManager>> managers;
        Recorder recorder;
        recorder.expected = 8;
        // The longest time the event loop went without running a 5 ms timer.
        QTimer ticker;
        QElapsedTimer sinceTick;
        qint64 longestStall = 0;
        ticker.callOnTimeout([&] { longestStall = qMax(longestStall, sinceTick.restart()); });
        sinceTick.start();
        ticker.start(5);
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < 8; ++i) {
            links.push_back(partnerLink(m_server.url("/ok"), m_server.url(i == 0 ? "/flood" : "/ok")));
            managers.push_back(std::make_unique<VerificationManager>(&network));
            managers.back()->setFetchSettings(hostileSettings());
            managers.back()->verifyLink(links.back().get(), i, OwnURL, &recorder);
        }
        QVERIFY(recorder.wait(20000));
        const qint64 elapsed = clock.elapsed();
        QCOMPARE(managers[0]->result(), VerificationLinksPageNotLoaded);
        QVERIFY(!managers[0]->details().failure.isEmpty());
        for (size_t i = 1; i < managers.size(); ++i)
            QCOMPARE(managers[i]->result(), VerificationSucceeded);
        // The flooded fetch is released after its report: that must not block either.
        managers.clear();
        QTest::qWait(300);
        // Ended by the wait for the first byte (1.5 s), well before the whole time-out (8 s).
        QVERIFY2(elapsed < hostileSettings().timeoutMs / 2, qPrintable(QString::number(elapsed)));
        QVERIFY2(longestStall < 1000, qPrintable(QString::number(longestStall)));
    }

    void compressedBodiesPastTheCap()
    {
        // A bomb: 64 MB of spaces after the address, deflated to some 64 KB. Its compressed bytes
        // are never taken for the page.
        const QByteArray bombPage = WithAddress + QByteArray(64 * 1024 * 1024, ' ');
        // A zlib stream, which qCompress makes after 4 bytes.
        m_server.setResponse("/bomb",
                             R::page(qCompress(bombPage, 9).mid(4)).header("Content-Encoding", "deflate"));
        QFile::remove(check("/ok", "/ok", OwnURL, hostileSettings()).tempFile);
        const Check exploded = check("/ok", "/bomb", OwnURL, hostileSettings());
        QCOMPARE(exploded.result, VerificationLinksPageNotLoaded);
        QVERIFY2(exploded.details.failure.contains("Decompression"), qPrintable(exploded.details.failure));
        QVERIFY(!QFile::exists(exploded.tempFile));

        // An ordinary page that inflates past the cap is cut there and judged by its beginning.
        QByteArray longPage = WithAddress;
        quint32 noise = 1;
        while (longPage.size() < 3 * hostileSettings().maximumBodySize) {
            noise = noise * 1103515245u + 12345u;
            longPage.append(char('a' + (noise >> 16) % 26));
        }
        m_server.setResponse("/long",
                             R::page(qCompress(longPage, 9).mid(4)).header("Content-Encoding", "deflate"));
        const Check cut = check("/ok", "/long", OwnURL, hostileSettings());
        QCOMPARE(cut.result, VerificationSucceeded);
        QVERIFY(cut.details.pageTruncated);
        QCOMPARE(fileContents(cut.tempFile), longPage.left(hostileSettings().maximumBodySize));
    }

    void credentialsStayPrivate()
    {
        const Check first = check("/ok", m_server.url("/ok").replace("http://", "http://user:secret@"));
        QCOMPARE(first.result, VerificationSucceeded);
        QVERIFY(!first.details.pageFinalURL.toString().contains("secret"));
        QVERIFY(!first.details.summary().contains("secret"));

        const QString refused =
            QStringLiteral("http://user:secret@127.0.0.1:%1/").arg(HttpTestServer::closedPort());
        const Check failed = check("/ok", refused);
        QCOMPARE(failed.result, VerificationLinksPageNotLoaded);
        QVERIFY(!failed.details.failure.contains("secret"));
        QVERIFY(!failed.details.pageFinalURL.toString().contains("secret"));
    }

private:
    QString address(const QString &target) const
    {
        if (target.startsWith(u'/'))
            return m_server.url(target);
        if (target == QLatin1String("closed"))
            return QStringLiteral("http://127.0.0.1:%1/").arg(HttpTestServer::closedPort());
        if (target == QLatin1String("file"))
            return QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("links.html"))).toString();
        return target;
    }

    Check check(const QString &site, const QString &page, const QString &own = OwnURL,
                std::optional<FetchSettings> settings = fastSettings())
    {
        const auto link = partnerLink(address(site), address(page));
        QNetworkAccessManager network;
        if (m_proxy)
            network.setProxy(*m_proxy);
        VerificationManager manager(&network);
        manager.setFetchSettings(settings);
        Recorder recorder;
        recorder.inside = true;
        const bool underWay = manager.verifyLink(link.get(), 7, own, &recorder);
        recorder.inside = false;
        if (underWay)
            (void)recorder.wait(15000);
        QTest::qWait(20); // a second report would come now
        return {manager.result(), !underWay && recorder.reportedInside, recorder.reports, manager.details(),
                manager.tempFilePath()};
    }

    // A check of a link whose last judged check found it (or not), with a short pause before the
    // second look and no search elsewhere.
    Check checkFoundBefore(const QString &page, bool foundBefore = true)
    {
        const auto link = partnerLink(m_server.url("/ok"), m_server.url(page));
        QNetworkAccessManager network;
        VerificationManager manager(&network);
        manager.setFetchSettings(fastSettings());
        manager.setCheckSettings(CheckSettings{.confirmDelayMs = 200, .movedSearchPages = 0});
        manager.setConfirmLoss(foundBefore);
        Recorder recorder;
        if (manager.verifyLink(link.get(), 3, OwnURL, &recorder))
            (void)recorder.wait(15000);
        return {manager.result(), false, recorder.reports, manager.details(), manager.tempFilePath()};
    }

    HttpTestServer m_server;
    QTemporaryDir m_dir;
    std::optional<QNetworkProxy> m_proxy; // of the checks' HTTP client
};

QTEST_GUILESS_MAIN(TestVerificationManager)
#include "tst_VerificationManager.moc"
