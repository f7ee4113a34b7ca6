#ifndef PANELKIT_MODELS_UNITLOGMODEL_H
#define PANELKIT_MODELS_UNITLOGMODEL_H

#include "panelkit/panelkit_export.h"

#include "scanlet/DeviceInfo.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QHash>
#include <QList>

#include <log4cxx/level.h>

#include <vector>

namespace quorix::Panelkit {

// The log lines the units sent while the panel runs: per unit a ring of the newest Capacity lines. It shows
// one unit's lines, newest first, at or above a minimum level.
class PANELKIT_EXPORT UnitLogModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Time, Level, Text, ColumnCount };
    static constexpr int Capacity = 1000;

    explicit UnitLogModel(QObject* parent = nullptr);
    ~UnitLogModel() override;

    // Records a line "[TAG] text" of a unit; an unknown tag counts as WARN, as in the PC's log.
    void append(Scanlet::DeviceIdentification unit, const QString& line);
    // Shows the lines of this unit; 0 shows none.
    void showUnit(Scanlet::DeviceIdentification unit);
    Scanlet::DeviceIdentification shownUnit() const { return m_shownUnit; }
    void setMinimumLevel(const log4cxx::LevelPtr& level);
    log4cxx::LevelPtr minimumLevel() const { return m_minimumLevel; }
    // Forgets the shown unit's lines.
    void clear();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void retranslate();
    // A level's name in the current language.
    static QString levelName(const log4cxx::LevelPtr& level);

private:
    // WARN and ERROR rows stand out; null for the other levels.
    static QVariant levelColour(const log4cxx::LevelPtr& level);
    struct Entry {
        QDateTime received;
        log4cxx::LevelPtr level;
        QString text;
    };
    // Preallocated once per unit; next is the slot the following line overwrites.
    struct Ring {
        std::vector<Entry> entries;
        int next = 0;
        int size = 0;
    };

    bool passes(const Entry& entry) const;
    // Rebuilds the newest-first list of visible slots.
    void rebuildVisible();

    QHash<Scanlet::DeviceIdentification, Ring> m_rings;
    Scanlet::DeviceIdentification m_shownUnit = 0;
    log4cxx::LevelPtr m_minimumLevel;
    // Slots of the shown unit's ring that pass the filter, newest first.
    QList<int> m_visible;
};

} // namespace quorix::Panelkit

#endif
