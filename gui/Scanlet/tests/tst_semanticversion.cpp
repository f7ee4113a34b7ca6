/*
 * Data-driven Qt tests for SemanticVersion. Each test slot has a matching _data slot that fills
 * named columns, and QTest runs the slot once per row, reading the values back with QFETCH. The
 * rows cover parsing and its exception texts, the predicates of a tryParse result, and precedence
 * through compare and the operators, both against versions and against raw strings. They also
 * cover the increase and strip operations. init runs before every row and installs a fresh
 * in-memory log, so derivedVersions sees only the assertion reasons logged by its own row.
 */
#include "scanlet/SemanticVersion.h"

#include "testsupport/AssertionReasons.h"
#include "testsupport/MemoryAppender.h"

#include <QTest>

#include <functional>

using quorix::Scanlet::SemanticVersion;

using VersionOperation = std::function<SemanticVersion(const SemanticVersion&)>;
// Registering the std::function alias as a metatype lets derivedVersions_data put callable
// operations into a test column and QFETCH take them back out.
Q_DECLARE_METATYPE(VersionOperation)

namespace {

// Expected exception texts shared by many reject rows; parse compares the exception's what()
// against them exactly, so the wording must match character for character.
const QString FormatMessage =
    QStringLiteral("could not parse version string (see https://semver.org for valid formats)");
const QString LeadingZeroMessage =
    QStringLiteral("numeric only pre-release identifiers must not have leading zeros");

} // namespace

class tst_SemanticVersion : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each data row, so m_log only holds messages logged while the current row ran.
    void init() { m_log = quorix::testsupport::configureQuietLogging(); }

    // A row with an empty message must parse to the given parts; a non-empty message marks a
    // rejection, and its other columns stay empty.
    void parse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QString>("preReleaseLabel");
        QTest::addColumn<QString>("buildMetaData");

        // Default arguments let rows without a label or metadata pass only the numbers; the empty
        // C strings become empty QStrings, which the getters must then return.
        const auto accept = [](const char* text, QList<int> numbers, const char* preReleaseLabel = "",
                               const char* buildMetaData = "") {
            QTest::newRow(text) << QString::fromUtf8(text) << QString() << numbers
                                << QString::fromLatin1(preReleaseLabel) << QString::fromLatin1(buildMetaData);
        };
        // Rejections take a separate row name because inputs such as an empty string or one ending
        // in a newline make unreadable row names.
        const auto reject = [](const char* name, const QString& text, const QString& message) {
            QTest::newRow(name) << text << message << QList<int>() << QString() << QString();
        };
        accept("1.2.3-alpha.1+build.5", {1, 2, 3}, "alpha.1", "build.5");
        accept("1.2.3", {1, 2, 3});
        accept("0.0.1", {0, 0, 1});
        accept("10.20.30", {10, 20, 30});
        // Build metadata may keep leading zeros, unlike numeric pre-release identifiers (see the
        // 1.2.3-01 rejection).
        accept("1.2.3+01", {1, 2, 3}, "", "01");
        accept("1.0.0-0", {1, 0, 0}, "0");
        // Hyphens may appear inside an identifier or form one on their own, so the final "-" after
        // the dot is a valid identifier.
        accept("1.0.0-0a.x-y.-", {1, 0, 0}, "0a.x-y.-");
        accept("1.0.0-rc.1+exp.sha.5114f85", {1, 0, 0}, "rc.1", "exp.sha.5114f85");
        // The largest int is accepted; one more, in the overflow patch row, fails with the generic
        // format message, not a dedicated overflow text.
        accept("2147483647.0.0", {2147483647, 0, 0});

        // 0.0.0 has its own message; it is also the text tryParse gives for invalid input, as
        // parse checks.
        reject("0.0.0", QStringLiteral("0.0.0"),
               QStringLiteral("at least one version number part must be greater than 0"));
        reject("empty", QString(), FormatMessage);
        reject("1.2", QStringLiteral("1.2"), FormatMessage);
        reject("1.2.3.4", QStringLiteral("1.2.3.4"), FormatMessage);
        reject("01.2.3", QStringLiteral("01.2.3"), FormatMessage);
        reject("1.02.3", QStringLiteral("1.02.3"), FormatMessage);
        reject("trailing hyphen", QStringLiteral("1.2.3-"), FormatMessage);
        reject("trailing plus", QStringLiteral("1.2.3+"), FormatMessage);
        reject("empty identifier", QStringLiteral("1.2.3-alpha..1"), FormatMessage);
        reject("invalid character", QStringLiteral("1.2.3-alpha_1"), FormatMessage);
        reject("leading v", QStringLiteral("v1.2.3"), FormatMessage);
        reject("trailing newline", QStringLiteral("1.2.3\n"), FormatMessage);
        // Digits outside ASCII are refused even though Unicode classes them as decimal digits.
        reject("arabic-indic digit", QStringLiteral("1.\u0662.3"), FormatMessage);
        reject("fullwidth digit", QStringLiteral("\uff11.2.3"), FormatMessage);
        reject("overflow major", QStringLiteral("99999999999.1.0"), FormatMessage);
        reject("overflow patch", QStringLiteral("1.0.2147483648"), FormatMessage);
        // Numeric-only pre-release identifiers with leading zeros get a dedicated message, whereas
        // a mixed identifier such as 0a passes.
        reject("1.2.3-01", QStringLiteral("1.2.3-01"), LeadingZeroMessage);
        reject("1.2.3-alpha.00", QStringLiteral("1.2.3-alpha.00"), LeadingZeroMessage);
    }

    void parse() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QList<int>, numbers);
        QFETCH(QString, preReleaseLabel);
        QFETCH(QString, buildMetaData);

        // A rejection is checked through both entry points, the static parse and the constructor;
        // each must throw ParseException with exactly the expected text.
        if (!message.isEmpty()) {
            for (const auto& parse : {std::function<void()>([&] { SemanticVersion::parse(text); }),
                                      std::function<void()>([&] { SemanticVersion version(text); })}) {
                try {
                    parse();
                    // Reached only if the call returned without throwing.
                    QFAIL("no ParseException");
                } catch (const SemanticVersion::ParseException& exception) {
                    QCOMPARE(QString::fromStdString(exception.what()), message);
                }
            }
            // tryParse does not throw on these inputs; it yields a version that prints as 0.0.0.
            QCOMPARE(SemanticVersion::tryParse(text).toString(), QStringLiteral("0.0.0"));
            return;
        }

        const SemanticVersion version = SemanticVersion::parse(text);
        QCOMPARE(QList<int>({version.getMajor(), version.getMinor(), version.getPatch()}), numbers);
        QCOMPARE(version.getPreReleaseLabel(), preReleaseLabel);
        QCOMPARE(version.getBuildMetaData(), buildMetaData);
        // The printed text must round-trip exactly. For example, 1.2.3+01 prints with its leading
        // zero, and the absent parts add no separators.
        QCOMPARE(version.toString(), text);
        QCOMPARE(SemanticVersion(text).toString(), text);
        QCOMPARE(SemanticVersion::tryParse(text).toString(), text);
    }

    // Rows with valid false come from tryParse on bad text: the default version counts as stable
    // and as a development version, and its number string is 0.0.0.
    void predicates_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("stable");
        QTest::addColumn<bool>("development");
        QTest::addColumn<QString>("versionNumber");

        // A pre-release label makes 1.4.7 unstable, while build metadata leaves 0.3.0 stable; the
        // number string drops both label and metadata.
        QTest::newRow("1.4.7-rc.1+b") << "1.4.7-rc.1+b" << true << false << false << "1.4.7";
        QTest::newRow("0.3.0+b") << "0.3.0+b" << true << true << true << "0.3.0";
        QTest::newRow("tryParse empty") << "" << false << true << true << "0.0.0";
        QTest::newRow("tryParse x") << "x" << false << true << true << "0.0.0";
    }

    void predicates() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(bool, stable);
        QFETCH(bool, development);
        QFETCH(QString, versionNumber);

        const SemanticVersion version = SemanticVersion::tryParse(text);
        QCOMPARE(version.isValid(), valid);
        QCOMPARE(version.isStable(), stable);
        QCOMPARE(version.isDevelopmentVersion(), development);
        QCOMPARE(version.getVersionNumberString(), versionNumber);
    }

    // Each row claims lower ranks below higher (expected -1) or equal to it (0); expected is the
    // sign compare must return from lower's side.
    void precedence_data() {
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("higher");
        QTest::addColumn<int>("expected");

        // Each adjacent pair of this ordered chain becomes a row, so its 8 entries add 7 less-than
        // rows.
        const QStringList chain = {"1.0.0-alpha",  "1.0.0-alpha.1", "1.0.0-alpha.beta", "1.0.0-beta",
                                   "1.0.0-beta.2", "1.0.0-beta.11", "1.0.0-rc.1",       "1.0.0"};
        for (qsizetype i = 1; i < chain.size(); ++i)
            QTest::addRow("%s < %s", qPrintable(chain.at(i - 1)), qPrintable(chain.at(i)))
                << chain.at(i - 1) << chain.at(i) << -1;
        const auto row = [](const char* lower, const char* higher, int expected) {
            // Row names show == when expected is 0 and < otherwise.
            QTest::addRow("%s %s %s", lower, expected ? "<" : "==", higher) << lower << higher << expected;
        };
        row("1.0.0-alpha", "1.0.0", -1);
        row("1.9.0", "1.10.0", -1);
        row("1.99.99", "2.0.0", -1);
        row("1.0.9", "1.0.10", -1);
        // Numeric identifiers compare by value, so 2 precedes 10, although "2" sorts after "10" as
        // text.
        row("1.0.0-2", "1.0.0-10", -1);
        // These identifiers exceed the range of a 64-bit integer, yet they must still order
        // numerically.
        row("1.0.0-9", "1.0.0-10000000000000000000000", -1);
        row("1.0.0-99999999999999999998", "1.0.0-99999999999999999999", -1);
        // Any numeric identifier ranks below an alphanumeric one.
        row("1.0.0-99999999999999999999", "1.0.0-a", -1);
        // Alphanumeric identifiers compare in ASCII order, so uppercase Z precedes lowercase a.
        row("1.0.0-Z", "1.0.0-a", -1);
        // "-" (0x2D) sorts before "1" (0x31) in ASCII, so alpha-1 is the lower of the two.
        row("1.0.0-alpha-1", "1.0.0-alpha1", -1);
        // Build metadata is ignored for precedence, so these compare equal although their texts
        // differ.
        row("1.0.0+a", "1.0.0+b", 0);
        row("1.0.0-rc.1+a", "1.0.0-rc.1", 0);
    }

    // Checks compare in both directions and against itself, then checks all ten operators, first
    // between versions and then against the unparsed text, with both sets giving the same results.
    void precedence() {
        QFETCH(QString, lower);
        QFETCH(QString, higher);
        QFETCH(int, expected);

        const SemanticVersion low = SemanticVersion::parse(lower);
        const SemanticVersion high = SemanticVersion::parse(higher);
        const bool less = expected == -1;
        QCOMPARE(low.compare(high), expected);
        QCOMPARE(high.compare(low), -expected);
        QCOMPARE(low.compare(low), 0);

        // With less true, the list reads false, true, true, false, true, false, false, true,
        // false, true; with less false (equal), only !=, < and their swapped forms are false.
        const QList<bool> versionOperators = {low == high, low != high, low<high, low> high,
                                              low <= high, low >= high, high<low, high> low,
                                              high <= low, high >= low};
        const QList<bool> stringOperators = {low == higher, low != higher, low<higher, low> higher,
                                             low <= higher, low >= higher, high<lower, high> lower,
                                             high <= lower, high >= lower};
        // Positions 4 and 9 (<= and the swapped >=) hold whether the pair is less or equal, and
        // positions 3 and 6 never hold, hence the constants.
        const QList<bool> expectedResults = {!less, less, less, false, true, !less, false, less, !less, true};
        QCOMPARE(versionOperators, expectedResults);
        QCOMPARE(stringOperators, expectedResults);
    }

    // A string that fails to parse compares like the default version: 1.0.0 is greater than x, and
    // a default version equals both x and an empty string.
    void comparisonWithInvalidText() {
        const SemanticVersion version = SemanticVersion::parse(QStringLiteral("1.0.0"));
        QVERIFY(version > QStringLiteral("x"));
        QVERIFY(version != QStringLiteral("x"));
        QVERIFY(SemanticVersion() == QStringLiteral("x"));
        QVERIFY(SemanticVersion() == QString());
        QVERIFY(SemanticVersion() <= QStringLiteral("0.0.0"));
    }

    // assertion holds the single reason the log must contain after the operation, or stays empty
    // when none is expected.
    void derivedVersions_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<VersionOperation>("operation");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("assertion");

        // Member function pointers convert to the alias because the version becomes the call's
        // first argument.
        const VersionOperation major = &SemanticVersion::increaseMajor;
        const VersionOperation minor = &SemanticVersion::increaseMinor;
        const VersionOperation patch = &SemanticVersion::increasePatch;
        const VersionOperation noLabel = &SemanticVersion::withoutPreReleaseLabel;
        const VersionOperation noBuild = &SemanticVersion::withoutBuildMetaData;
        const QString text = QStringLiteral("1.4.7-rc.1+b.2");
        // Raising one number zeroes the lower ones but keeps the label and metadata, for example
        // 1.4.7-rc.1+b.2 becomes 2.0.0-rc.1+b.2.
        QTest::newRow("increaseMajor") << text << major << "2.0.0-rc.1+b.2"
                                       << "";
        QTest::newRow("increaseMinor") << text << minor << "1.5.0-rc.1+b.2"
                                       << "";
        QTest::newRow("increasePatch") << text << patch << "1.4.8-rc.1+b.2"
                                       << "";
        QTest::newRow("withoutPreReleaseLabel") << text << noLabel << "1.4.7+b.2"
                                                << "";
        QTest::newRow("withoutBuildMetaData") << text << noBuild << "1.4.7-rc.1"
                                              << "";
        QTest::newRow("increaseMinor rc") << "1.4.7-rc.1" << minor << "1.5.0-rc.1"
                                          << "";
        // At the int maximum, the increase returns the version unchanged and logs an assertion
        // reason instead of overflowing.
        QTest::newRow("increaseMajor at limit")
            << "2147483647.1.1" << major << "2147483647.1.1"
            << "SemanticVersion: the major number 2147483647 cannot be increased";
        QTest::newRow("increasePatch at limit")
            << "1.1.2147483647" << patch << "1.1.2147483647"
            << "SemanticVersion: the patch number 2147483647 cannot be increased";
    }

    void derivedVersions() {
        QFETCH(QString, text);
        QFETCH(VersionOperation, operation);
        QFETCH(QString, expected);
        QFETCH(QString, assertion);

        const SemanticVersion version = SemanticVersion::parse(text);
        QCOMPARE(operation(version).toString(), expected);
        // The operation returns a new version; the original must still print its input text.
        QCOMPARE(version.toString(), text);

        // Compares every reason collected since init for this row, so an unexpected extra
        // assertion also fails it.
        QCOMPARE(assertionReasons(*m_log), assertion.isEmpty() ? QStringList() : QStringList(assertion));
    }

private:
    quorix::testsupport::MemoryAppenderPtr m_log;
};

QTEST_GUILESS_MAIN(tst_SemanticVersion)
#include "tst_semanticversion.moc"
