/*
 * Parses, compares and steps semantic versions of the form major.minor.patch with an optional
 * -pre-release label and +build metadata. parse first tries a fast hand-written reader for plain
 * number triples and only then the full regular expression, throwing ParseException on bad text;
 * tryParse turns any failure or empty text into a default-constructed version. Ordering compares
 * the three numbers, then the pre-release identifiers, and never looks at build metadata; every
 * comparison operator rests on compare. The QString operators run their right side through
 * tryParse first.
 */
#include "scanlet/SemanticVersion.h"

#include "logtap/QtAssert.h"

#include <QRegularExpression>
#include <QStringList>

#include <limits>
#include <utility>

namespace quorix::Scanlet {

namespace {

// Digits are ASCII only: identifiers never hold other characters.
bool isNumericIdentifier(const QString& identifier) {
    // Returns true for an empty string, since the loop never runs.
    for (const QChar c : identifier) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// Numeric identifiers have no leading zeros, so the longer one is the greater.
int compareNumericIdentifiers(const QString& left, const QString& right) {
    // Example: "10" against "9" differs in size, 2 against 1, so the result is 1 without looking
    // at the digits; with equal sizes character order matches numeric order.
    if (left.size() != right.size())
        return left.size() < right.size() ? -1 : 1;
    const int result = left.compare(right);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

// Two numeric identifiers compare by value, a numeric one ranks below any alphanumeric one ("1" <
// "alpha"), and two alphanumeric ones compare by UTF-16 code, so "Beta" < "alpha". The result is
// only ever -1, 0 or 1.
int compareIdentifiers(const QString& left, const QString& right) {
    const bool leftNumeric = isNumericIdentifier(left);
    const bool rightNumeric = isNumericIdentifier(right);
    if (leftNumeric && rightNumeric)
        return compareNumericIdentifiers(left, right);
    if (leftNumeric != rightNumeric)
        return leftNumeric ? -1 : 1;
    const int result = left.compare(right);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

int compareNumbers(int left, int right) {
    return left < right ? -1 : (left > right ? 1 : 0);
}

// The format already checks the characters and that no identifier is empty.
void rejectLeadingZeros(const QString& preReleaseLabel) {
    // Matches all-digit identifiers of two or more characters that start with 0, such as "01" or
    // "007"; a lone "0" and mixed ones such as "0a" do not match.
    static const QRegularExpression leadingZeros(
        QRegularExpression::anchoredPattern(QLatin1String("0+[0-9]+")));
    // An empty label splits into one empty identifier, which the pattern does not match, so stable
    // versions pass.
    for (const QString& identifier : preReleaseLabel.split(QLatin1Char('.'))) {
        if (leadingZeros.match(identifier).hasMatch())
            throw SemanticVersion::ParseException(
                QStringLiteral("numeric only pre-release identifiers must not have leading zeros"));
    }
}

// Reads the common "major.minor.patch" without labels and without the regular expression; false for
// any other text, which the full format then decides on.
bool parsePlainVersionNumbers(const QString& version, int (&numbers)[3]) {
    // part counts the finished numbers, value builds the current one in 64 bits so the int
    // overflow test below can see the excess, and digits counts its digits.
    int part = 0;
    qint64 value = 0;
    int digits = 0;
    for (const QChar c : version) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            // A leading zero.
            if (digits == 1 && value == 0)
                return false;
            // Example: "1.20.3" reads 1, then 2 and 20, then 3; "1.02.3" stops at the 2 after a
            // lone 0 and falls back to the regular expression, which rejects it.
            value = value * 10 + (c.unicode() - '0');
            // Too large for int, as in "3000000000.0.0": the full path then fails in toInt and
            // throws the format message.
            if (value > std::numeric_limits<int>::max())
                return false;
            ++digits;
        } else if (c == QLatin1Char('.') && digits > 0 && part < 2) {
            numbers[part++] = int(value);
            value = 0;
            digits = 0;
        } else {
            return false;
        }
    }
    // Needs exactly two dots and a digit after the last one, rejecting "1.2" and "1.2.".
    if (part != 2 || digits == 0)
        return false;
    numbers[2] = int(value);
    return true;
}

// The largest number cannot be increased without overflow.
bool isIncreasable(int number, const char* part) {
    // At the int maximum the increase methods get false, log a warning and return the version
    // unchanged.
    if (number < std::numeric_limits<int>::max())
        return true;
    QX_ASSERT_WARN("SemanticVersion: the %s number %d cannot be increased", part, number);
    return false;
}

} // namespace

// what() returns the message converted with toStdString.
SemanticVersion::ParseException::ParseException(const QString& message)
    : std::runtime_error(message.toStdString()) {}

SemanticVersion::ParseException::~ParseException() = default;

SemanticVersion::SemanticVersion() = default;

// Throws ParseException for invalid text, since it delegates to parse.
SemanticVersion::SemanticVersion(const QString& version)
    : SemanticVersion(parse(version)) {}

// Stores the parts as given without checks; toString adds the '-' and '+' separators, so labels
// are passed without them.
SemanticVersion::SemanticVersion(int major, int minor, int patch, const QString& preReleaseLabel,
                                 const QString& buildMetaData)
    : m_major(major)
    , m_minor(minor)
    , m_patch(patch)
    , m_preReleaseLabel(preReleaseLabel)
    , m_buildMetaData(buildMetaData) {}

SemanticVersion SemanticVersion::parse(const QString& version) {
    // The fast path covers plain triples only and skips 0.0.0, so that case reaches the specific
    // error message below.
    int plain[3] = {};
    if (parsePlainVersionNumbers(version, plain) && (plain[0] != 0 || plain[1] != 0 || plain[2] != 0))
        return SemanticVersion(plain[0], plain[1], plain[2], QString(), QString());

    // Groups 1 to 3 are the numbers without leading zeros, group 4 the optional pre-release label
    // with its '-', group 5 the optional build metadata with its '+'; the static pattern is
    // compiled once.
    static const QRegularExpression format(QRegularExpression::anchoredPattern(
        QLatin1String("(0|[1-9][0-9]*)(?:\\.(0|[1-9][0-9]*))(?:\\.(0|[1-9][0-9]*))"
                      "(-[0-9A-Za-z-]+(?:\\.[0-9A-Za-z-]+)*)?(\\+[0-9A-Za-z-]+(?:\\.[0-9A-Za-z-]+)*)?")));
    const QString formatMessage =
        QStringLiteral("could not parse version string (see https://semver.org for valid formats)");

    const QRegularExpressionMatch match = format.match(version);
    if (!match.hasMatch())
        throw ParseException(formatMessage);

    // The pattern allows any number of digits, so toInt can still overflow, as in
    // "3000000000.1.0", which then gets the format message.
    int numbers[3] = {};
    for (int group = 1; group <= 3; ++group) {
        bool ok = false;
        numbers[group - 1] = match.captured(group).toInt(&ok, 10);
        if (!ok)
            throw ParseException(formatMessage);
    }
    // Holds with labels too: "0.0.0-alpha" is rejected here.
    if (numbers[0] == 0 && numbers[1] == 0 && numbers[2] == 0)
        throw ParseException(QStringLiteral("at least one version number part must be greater than 0"));

    // The label groups start with their separator.
    const QString preReleaseLabel = match.captured(4).mid(1);
    // Build metadata is not checked for leading zeros, so "1.0.0+001" is accepted while
    // "1.0.0-001" throws.
    rejectLeadingZeros(preReleaseLabel);
    return SemanticVersion(numbers[0], numbers[1], numbers[2], preReleaseLabel, match.captured(5).mid(1));
}

// Never throws: empty or unparsable text gives a default-constructed version.
SemanticVersion SemanticVersion::tryParse(const QString& version) {
    if (version.isEmpty())
        return SemanticVersion();
    try {
        return parse(version);
    } catch (const ParseException&) {
        return SemanticVersion();
    }
}

// Valid when any number is non-zero; parse rejects 0.0.0 on both paths, so every parsed version is
// valid.
bool SemanticVersion::isValid() const {
    return m_major != 0 || m_minor != 0 || m_patch != 0;
}

// Stable means no pre-release label; build metadata plays no part.
bool SemanticVersion::isStable() const {
    return m_preReleaseLabel.isEmpty();
}

// A major number of 0 marks a development version, such as 0.9.1.
bool SemanticVersion::isDevelopmentVersion() const {
    return m_major == 0;
}

QString SemanticVersion::getVersionNumberString() const {
    return QStringLiteral("%1.%2.%3").arg(m_major).arg(m_minor).arg(m_patch);
}

// Example: 1.2.3 with label "rc.1" and build "42" gives "1.2.3-rc.1+42".
QString SemanticVersion::toString() const {
    QString text = getVersionNumberString();
    if (!m_preReleaseLabel.isEmpty())
        text += QLatin1Char('-') + m_preReleaseLabel;
    if (!m_buildMetaData.isEmpty())
        text += QLatin1Char('+') + m_buildMetaData;
    return text;
}

// Returns -1, 0 or 1. Numbers decide first, in major, minor, patch order; with equal numbers a
// version without a pre-release label ranks above one with a label, so 1.0.0-rc < 1.0.0. Build
// metadata is never compared, so 1.0.0+a equals 1.0.0+b.
int SemanticVersion::compare(const SemanticVersion& other) const {
    for (const auto& [mine, theirs] : {std::pair(m_major, other.m_major), std::pair(m_minor, other.m_minor),
                                       std::pair(m_patch, other.m_patch)}) {
        if (const int result = compareNumbers(mine, theirs))
            return result;
    }
    if (m_preReleaseLabel == other.m_preReleaseLabel)
        return 0;
    if (other.m_preReleaseLabel.isEmpty())
        return -1;
    if (m_preReleaseLabel.isEmpty())
        return 1;

    // Both labels are non-empty here, so each list has at least one element and at(0) is valid.
    const QStringList mine = m_preReleaseLabel.split(QLatin1Char('.'));
    const QStringList theirs = other.m_preReleaseLabel.split(QLatin1Char('.'));
    // Walks the identifiers pairwise; when one list ends with all shared identifiers equal, the
    // shorter label ranks lower. Example: "alpha" against "alpha.1" is equal at index 0, then mine
    // is exhausted and theirs is not, giving -1.
    for (qsizetype i = 0;; ++i) {
        if (const int result = compareIdentifiers(mine.at(i), theirs.at(i)))
            return result;
        const bool mineExhausted = i + 1 == mine.size();
        const bool theirsExhausted = i + 1 == theirs.size();
        if (mineExhausted || theirsExhausted)
            return mineExhausted == theirsExhausted ? 0 : (mineExhausted ? -1 : 1);
    }
}

// Equality goes through compare and so ignores build metadata.
bool SemanticVersion::operator==(const SemanticVersion& other) const {
    return compare(other) == 0;
}

bool SemanticVersion::operator!=(const SemanticVersion& other) const {
    return compare(other) != 0;
}

bool SemanticVersion::operator<(const SemanticVersion& other) const {
    return compare(other) == -1;
}

// Swapping the operands gives the same result as testing for 1, because compare returns only -1, 0
// or 1.
bool SemanticVersion::operator>(const SemanticVersion& other) const {
    return other.compare(*this) == -1;
}

bool SemanticVersion::operator<=(const SemanticVersion& other) const {
    return other.compare(*this) != -1;
}

bool SemanticVersion::operator>=(const SemanticVersion& other) const {
    return compare(other) != -1;
}

// Text that does not parse compares as a default-constructed version, so v == "garbage" gives the
// same as v == SemanticVersion().
bool SemanticVersion::operator==(const QString& other) const {
    return *this == tryParse(other);
}

bool SemanticVersion::operator!=(const QString& other) const {
    return *this != tryParse(other);
}

bool SemanticVersion::operator<(const QString& other) const {
    return *this < tryParse(other);
}

bool SemanticVersion::operator>(const QString& other) const {
    return *this > tryParse(other);
}

bool SemanticVersion::operator<=(const QString& other) const {
    return *this <= tryParse(other);
}

bool SemanticVersion::operator>=(const QString& other) const {
    return *this >= tryParse(other);
}

// Resets minor and patch to 0 but keeps both labels: 1.2.3-rc.1 becomes 2.0.0-rc.1.
SemanticVersion SemanticVersion::increaseMajor() const {
    return isIncreasable(m_major, "major")
               ? SemanticVersion(m_major + 1, 0, 0, m_preReleaseLabel, m_buildMetaData)
               : *this;
}

// Resets only the patch: 1.2.3 becomes 1.3.0.
SemanticVersion SemanticVersion::increaseMinor() const {
    return isIncreasable(m_minor, "minor")
               ? SemanticVersion(m_major, m_minor + 1, 0, m_preReleaseLabel, m_buildMetaData)
               : *this;
}

SemanticVersion SemanticVersion::increasePatch() const {
    return isIncreasable(m_patch, "patch")
               ? SemanticVersion(m_major, m_minor, m_patch + 1, m_preReleaseLabel, m_buildMetaData)
               : *this;
}

SemanticVersion SemanticVersion::withoutPreReleaseLabel() const {
    return SemanticVersion(m_major, m_minor, m_patch, QString(), m_buildMetaData);
}

SemanticVersion SemanticVersion::withoutBuildMetaData() const {
    return SemanticVersion(m_major, m_minor, m_patch, m_preReleaseLabel, QString());
}

} // namespace quorix::Scanlet
