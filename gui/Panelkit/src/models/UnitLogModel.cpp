/*
 * Keeps a fixed ring of the newest Capacity log lines for each unit and presents one unit's lines
 * as a table. m_visible holds the slots of the shown unit's ring that pass the minimum level,
 * newest first, and data() reads entries through it. append() keeps m_visible in step row by row,
 * while showUnit, setMinimumLevel and clear rebuild it with a model reset.
 */
#include "models/UnitLogModel.h"

#include "device/DeviceLogger.h"

#include <QColor>

namespace quorix::Panelkit {

namespace {

// The text after "[TAG] ", or the whole line when it has no tag.
QString textOf(const QString& line) {
    // A tag is taken only with '[' at index 0 and ']' at index 6: "[ERROR] disk full" gives "disk
    // full", "[ERROR]" alone gives empty text, and any other bracket position keeps the whole
    // line.
    if (line.size() < 7 || line.at(0) != QLatin1Char('[') || line.at(6) != QLatin1Char(']'))
        return line;
    return line.mid(line.size() > 7 && line.at(7) == QLatin1Char(' ') ? 8 : 7);
}

} // namespace

UnitLogModel::UnitLogModel(QObject* parent)
    : QAbstractTableModel(parent)
    , m_minimumLevel(log4cxx::Level::getTrace()) {}

UnitLogModel::~UnitLogModel() = default;

void UnitLogModel::append(Scanlet::DeviceIdentification unit, const QString& line) {
    log4cxx::LevelPtr level = Application::DeviceLogger::levelForTag(Application::DeviceLogger::tagOf(line));
    if (!level)
        level = log4cxx::Level::getWarn();
    Ring& ring = m_rings[unit];
    // The unit's first line allocates Capacity default entries; their null level keeps them from
    // passing the filter.
    if (ring.entries.empty())
        ring.entries.resize(Capacity);
    const int slot = ring.next;
    const bool shown = unit == m_shownUnit;
    // Once the ring is full, the slot about to be written holds the oldest line. If that line is
    // shown, it is the last visible row, so the row goes before its slot is reused. With size 1000
    // and next 37, slot 37 is overwritten and its row leaves the bottom.
    if (shown && ring.size == Capacity && passes(ring.entries[slot])) {
        const int last = int(m_visible.size()) - 1;
        beginRemoveRows(QModelIndex(), last, last);
        m_visible.removeLast();
        endRemoveRows();
    }
    Entry& entry = ring.entries[slot];
    entry.received = QDateTime::currentDateTime();
    entry.level = level;
    entry.text = textOf(line);
    // Wraps from 999 to 0, while size stops at Capacity.
    ring.next = (slot + 1) % Capacity;
    ring.size = qMin(ring.size + 1, Capacity);
    if (shown && passes(entry)) {
        // The new line becomes row 0, matching the newest-first order.
        beginInsertRows(QModelIndex(), 0, 0);
        m_visible.prepend(slot);
        endInsertRows();
    }
}

void UnitLogModel::showUnit(Scanlet::DeviceIdentification unit) {
    if (unit == m_shownUnit)
        return;
    m_shownUnit = unit;
    rebuildVisible();
}

void UnitLogModel::setMinimumLevel(const log4cxx::LevelPtr& level) {
    if (!level || level->equals(m_minimumLevel))
        return;
    m_minimumLevel = level;
    rebuildVisible();
}

void UnitLogModel::clear() {
    const auto ring = m_rings.find(m_shownUnit);
    if (ring == m_rings.end())
        return;
    // Only the counters are reset; the old entries stay allocated and are overwritten by later
    // lines. Other units' rings are untouched.
    ring->next = 0;
    ring->size = 0;
    rebuildVisible();
}

int UnitLogModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_visible.size());
}

int UnitLogModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant UnitLogModel::data(const QModelIndex& index, int role) const {
    if ((role != Qt::DisplayRole && role != Qt::ForegroundRole) || index.row() < 0 ||
        index.row() >= m_visible.size())
        return QVariant();
    // Not checked against end(): a row in range means m_visible is non-empty, and it is filled
    // only from the shown unit's ring.
    const Entry& entry = m_rings.constFind(m_shownUnit)->entries.at(m_visible.at(index.row()));
    // The level colour is given for every column of the row.
    if (role == Qt::ForegroundRole)
        return levelColour(entry.level);
    switch (index.column()) {
    case Time:
        return entry.received.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    case Level:
        return levelName(entry.level);
    case Text:
        return entry.text;
    default:
        return QVariant();
    }
}

QVariant UnitLogModel::levelColour(const log4cxx::LevelPtr& level) {
    if (!level)
        return QVariant();
    // Checked from the top, so ERROR and FATAL take red and levels from WARN to below ERROR take
    // amber.
    if (level->isGreaterOrEqual(log4cxx::Level::getError()))
        return QColor(0xc0, 0x20, 0x20);
    if (level->isGreaterOrEqual(log4cxx::Level::getWarn()))
        return QColor(0xa0, 0x60, 0x00);
    return QVariant();
}

QVariant UnitLogModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case Time:
        return tr("Received");
    case Level:
        return tr("Level");
    case Text:
        return tr("Message");
    default:
        return QVariant();
    }
}

void UnitLogModel::retranslate() {
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    // Only the Level column's text depends on the language; time and message do not.
    if (!m_visible.isEmpty())
        Q_EMIT dataChanged(index(0, Level), index(rowCount() - 1, Level), {Qt::DisplayRole});
}

QString UnitLogModel::levelName(const log4cxx::LevelPtr& level) {
    switch (level->toInt()) {
    case log4cxx::Level::TRACE_INT:
        return tr("TRACE");
    case log4cxx::Level::DEBUG_INT:
        return tr("DEBUG");
    case log4cxx::Level::INFO_INT:
        return tr("INFO");
    case log4cxx::Level::WARN_INT:
        return tr("WARN");
    case log4cxx::Level::ERROR_INT:
        return tr("ERROR");
    case log4cxx::Level::FATAL_INT:
        return tr("FATAL");
    default:
        // A level outside the six listed ones shows its log4cxx name, untranslated.
        return QString::fromStdString(level->toString());
    }
}

bool UnitLogModel::passes(const Entry& entry) const {
    return entry.level && entry.level->isGreaterOrEqual(m_minimumLevel);
}

void UnitLogModel::rebuildVisible() {
    beginResetModel();
    m_visible.clear();
    const auto ring = m_rings.constFind(m_shownUnit);
    if (m_shownUnit != 0 && ring != m_rings.cend()) {
        for (int age = 0; age < ring->size; ++age) {
            // Steps back from the last written slot, wrapping around: with next 3, age 0 gives
            // slot 2 and age 3 gives (3 - 1 - 3 + 1000) % 1000 = 999. Adding Capacity keeps the
            // operand non-negative.
            const int slot = (ring->next - 1 - age + Capacity) % Capacity;
            if (passes(ring->entries.at(slot)))
                m_visible.append(slot);
        }
    }
    endResetModel();
}

} // namespace quorix::Panelkit
