#ifndef PANELKIT_WIDGETS_WEIGHTPOSITIONSEDITOR_H
#define PANELKIT_WIDGETS_WEIGHTPOSITIONSEDITOR_H

#include "panelkit/panelkit_export.h"

#include "manual_balancing/FixedWeightsList.h"
#include "manual_balancing/Settings.h"
#include "manual_balancing/WeightPositionValidationResult.h"
#include "manual_balancing/WeightPositions.h"

#include <QStringList>
#include <QWidget>

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QSpinBox;

namespace quorix::Panelkit {

// Editing both planes' positions: angles 0-359 for weights, holes 1..N and a weight of the plane's
// fixed weights list for screws. Every change is checked against the settings; valid() tells whether
// the edited positions may be sent.
class PANELKIT_EXPORT WeightPositionsEditor : public QWidget {
    Q_OBJECT

public:
    static constexpr int PlaneCount = 2;

    // What the positions are checked against.
    struct Context {
        manual_balancing::Settings settings;
        std::array<manual_balancing::FixedWeightsList, PlaneCount> fixedWeights;
        int state = 0;
        int activePlane = 0;
        // What the unit holds now.
        manual_balancing::WeightPositions stored;
        std::array<bool, PlaneCount> editable{};
    };

    explicit WeightPositionsEditor(QWidget* parent = nullptr);

    void setContext(const Context& context);
    // The positions to start from; clears the edits.
    void setPositions(const manual_balancing::WeightPositions& positions);
    const manual_balancing::WeightPositions& positions() const { return m_positions; }
    // The positions differ from those set last.
    bool isEdited() const { return m_positions != m_original; }
    bool isValid() const { return m_result.isValid(); }
    const manual_balancing::WeightPositionValidationResult& result() const { return m_result; }
    const QStringList& errorTexts() const { return m_errorTexts; }

    // The text of a validation code for a plane (0 or 1) of the positions.
    static QString codeText(int code, int plane, const Context& context,
                            const manual_balancing::PlaneWeightPositions& positions);

Q_SIGNALS:
    void positionsEdited();
    void validityChanged(bool valid);

private:
    struct Row {
        QSpinBox* position;
        // Null for a weight.
        QComboBox* weight;
    };

    void rebuild();
    void buildPlane(int plane);
    void addPosition(int plane);
    void removePosition(int plane, int index);
    void readPlane(int plane);
    void validate();
    // The method of the plane's positions, or of its settings while it has none.
    manual_balancing::CompensationMethod planeMethod(int plane) const;
    int maxPositions(int plane) const;

    Context m_context;
    manual_balancing::WeightPositions m_positions;
    manual_balancing::WeightPositions m_original;
    manual_balancing::WeightPositionValidationResult m_result;
    // A position the list refused (a second screw in a hole), per plane; -1 none.
    std::array<int, PlaneCount> m_refused{{-1, -1}};
    QStringList m_errorTexts;
    std::array<QGroupBox*, PlaneCount> m_planeBoxes{};
    std::array<QWidget*, PlaneCount> m_planeContents{};
    std::array<QVector<Row>, PlaneCount> m_rows;
    QLabel* m_errorLabel;
    bool m_valid = true;
};

} // namespace quorix::Panelkit

#endif
