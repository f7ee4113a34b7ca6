/*
 * Builds, for each balancing plane, a row of editors per weight or screw position and keeps
 * m_positions in step with them. setContext and setPositions rebuild both planes. Adding or
 * removing a position changes the model and rebuilds that plane. Spin box and combo box edits go
 * through readPlane, which rereads every row of the plane into a fresh list. After each change,
 * validate runs the manual-balancing validator on the positions and context, applies refusals
 * found while reading, turns each failing code into text, and emits validityChanged only when
 * validity flips.
 */
#include "widgets/WeightPositionsEditor.h"

#include "manual_balancing/WeightPositionValidator.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <climits>

namespace quorix::Panelkit {

using namespace manual_balancing;

namespace {

// Top of a weight's angle range; a stored larger angle widens the range instead of being clipped.
constexpr int HighestAngle = 359;
// Hole count used when the plane has no screw settings, both as the spin box maximum and as the
// last hole tried when adding a screw.
constexpr uint32_t MostHoles = 36;

// Plane index 0 maps to the first plane; every other value maps to the second.
AffectedPlane affected(int plane) {
    return plane == 0 ? ePlane1 : ePlane2;
}

const PlaneSettings* planeSettings(const Settings& settings, int plane) {
    return plane == 0 ? settings.getPlane1() : settings.getPlane2();
}

QString grams(double weight) {
    return QLocale().toString(weight, 'f', 2);
}

// Positions are unsigned; values above INT_MAX are capped so a spin box always gets a non-negative
// int.
int clampedInt(uint32_t value) {
    return int(qMin<uint32_t>(value, INT_MAX));
}

} // namespace

// The group boxes and the error label persist; buildPlane only replaces each plane's row content
// inside its box.
WeightPositionsEditor::WeightPositionsEditor(QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    for (int plane = 0; plane < PlaneCount; ++plane) {
        m_planeBoxes[size_t(plane)] = new QGroupBox(tr("Plane %1").arg(plane + 1), this);
        m_planeBoxes[size_t(plane)]->setObjectName(QStringLiteral("plane%1").arg(plane + 1));
        new QVBoxLayout(m_planeBoxes[size_t(plane)]);
        layout->addWidget(m_planeBoxes[size_t(plane)]);
    }
    m_errorLabel = new QLabel(this);
    m_errorLabel->setObjectName(QStringLiteral("positionsError"));
    m_errorLabel->setWordWrap(true);
    m_errorLabel->hide();
    layout->addWidget(m_errorLabel);
    rebuild();
}

void WeightPositionsEditor::setContext(const Context& context) {
    m_context = context;
    rebuild();
}

// Sets the baseline for isEdited and drops refusals left over from earlier edits.
void WeightPositionsEditor::setPositions(const WeightPositions& positions) {
    m_positions = positions;
    m_original = positions;
    m_refused = {{-1, -1}};
    rebuild();
}

// With no settings for the plane, an empty list yields eUnknownCompensation.
CompensationMethod WeightPositionsEditor::planeMethod(int plane) const {
    const PlaneWeightPositions& positions = *m_positions.getPlane(affected(plane));
    if (positions.getCompensationMethod() != eUnknownCompensation)
        return positions.getCompensationMethod();
    const PlaneSettings* settings = planeSettings(m_context.settings, plane);
    return settings ? settings->getCompensationMethod() : eUnknownCompensation;
}

// A weight list allows MAX_WEIGHTS. Otherwise the limit is the configured screw count, but never
// fewer than the positions present, so an over-full stored list still shows every row. Example: 4
// screws configured and 6 stored give 6, which disables Add.
int WeightPositionsEditor::maxPositions(int plane) const {
    const PlaneWeightPositions& positions = *m_positions.getPlane(affected(plane));
    if (positions.getCompensationMethod() == eWeightCompensation)
        return int(PlaneWeightPositions::MAX_WEIGHTS);
    const PlaneSettings* settings = planeSettings(m_context.settings, plane);
    const ScrewCompensationSettings* screws = settings ? settings->getScrewCompensationSettings() : nullptr;
    return qMax(screws ? int(screws->getNumberOfScrews()) : 0, int(positions.getPositions().size()));
}

void WeightPositionsEditor::rebuild() {
    for (int plane = 0; plane < PlaneCount; ++plane)
        buildPlane(plane);
    validate();
}

void WeightPositionsEditor::buildPlane(int plane) {
    QGroupBox* box = m_planeBoxes[size_t(plane)];
    // The first plane always shows; the second shows only for two-plane settings that have a plane
    // 2. Hidden planes are still built and validated.
    const bool shown = plane == 0 || (m_context.settings.isTwoPlane() && m_context.settings.hasPlane2());
    box->setVisible(shown);
    // The old rows may be sending the signal that got here; out of the tree now, deleted later.
    if (QWidget* old = m_planeContents[size_t(plane)]) {
        old->hide();
        old->setParent(nullptr);
        old->deleteLater();
    }
    // Row pointers are cleared with the old content, so readPlane only ever reads rows of the
    // current content.
    m_rows[size_t(plane)].clear();
    auto* content = new QWidget(box);
    m_planeContents[size_t(plane)] = content;
    box->layout()->addWidget(content);
    auto* grid = new QGridLayout(content);

    const PlaneWeightPositions& positions = *m_positions.getPlane(affected(plane));
    const PlaneSettings* settings = planeSettings(m_context.settings, plane);
    const CompensationMethod method = planeMethod(plane);
    const ScrewCompensationSettings* screws = settings ? settings->getScrewCompensationSettings() : nullptr;
    const QString prefix = QStringLiteral("plane%1").arg(plane + 1);
    const std::vector<WeightPosition>& list = positions.getPositions();
    for (int i = 0; i < int(list.size()); ++i) {
        const WeightPosition& position = list[size_t(i)];
        const bool screw = method == eScrewCompensation;
        auto* spin = new QSpinBox(content);
        spin->setObjectName(prefix + QStringLiteral("Position%1").arg(i + 1));
        const int value = clampedInt(position.getPosition());
        if (screw) {
            // Holes start at 1, and the maximum grows to the stored value, so an out-of-range
            // position loads unchanged instead of being clipped by the spin box.
            spin->setRange(1, qMax(screws ? int(screws->getNumberOfHoles()) : int(MostHoles), value));
            spin->setPrefix(tr("hole "));
        } else {
            spin->setRange(0, qMax(HighestAngle, value));
            spin->setSuffix(tr("°"));
        }
        // The value, and the combo box index below, are set before their signals are connected, so
        // building the rows emits no edit.
        spin->setValue(value);
        QComboBox* weight = nullptr;
        if (screw) {
            weight = new QComboBox(content);
            weight->setObjectName(prefix + QStringLiteral("Weight%1").arg(i + 1));
            for (double fixed : m_context.fixedWeights[size_t(plane)].getWeights())
                weight->addItem(tr("%1 g").arg(grams(fixed)), fixed);
            // A stored weight missing from the fixed list is added as an extra item, so the row
            // still shows the stored weight.
            if (weight->findData(position.getWeight()) < 0)
                weight->addItem(tr("%1 g").arg(grams(position.getWeight())), position.getWeight());
            weight->setCurrentIndex(weight->findData(position.getWeight()));
            // Only the plane is captured, because readPlane rereads every row of the plane.
            connect(weight, &QComboBox::currentIndexChanged, this, [this, plane] { readPlane(plane); });
        }
        connect(spin, &QSpinBox::valueChanged, this, [this, plane] { readPlane(plane); });
        auto* remove = new QPushButton(tr("Remove"), content);
        remove->setObjectName(prefix + QStringLiteral("Remove%1").arg(i + 1));
        // The captured index stays correct because each add or remove rebuilds the plane's rows
        // with fresh indices.
        connect(remove, &QPushButton::clicked, this, [this, plane, i] { removePosition(plane, i); });
        grid->addWidget(new QLabel(screw ? tr("Screw %1").arg(i + 1) : tr("Weight %1").arg(i + 1), content),
                        i, 0);
        grid->addWidget(spin, i, 1);
        if (weight)
            grid->addWidget(weight, i, 2);
        grid->addWidget(remove, i, 3);
        m_rows[size_t(plane)].append({spin, weight});
    }
    auto* add = new QPushButton(method == eScrewCompensation ? tr("Add screw") : tr("Add weight"), content);
    add->setObjectName(prefix + QStringLiteral("Add"));
    // Add is offered only below the position limit and only for the weight or screw method.
    add->setEnabled(int(list.size()) < maxPositions(plane) &&
                    (method == eWeightCompensation || method == eScrewCompensation));
    connect(add, &QPushButton::clicked, this, [this, plane] { addPosition(plane); });
    // Add spans all four columns in the row after the last position.
    grid->addWidget(add, int(list.size()), 0, 1, 4);
    // A plane the context marks as not editable shows its rows disabled.
    content->setEnabled(m_context.editable[size_t(plane)]);
}

void WeightPositionsEditor::addPosition(int plane) {
    PlaneWeightPositions* positions = m_positions.getPlane(affected(plane));
    const CompensationMethod method = planeMethod(plane);
    if (method == eWeightCompensation) {
        // A new weight goes opposite the last one: 90° gives 270°, and 300° gives 480 % 360 =
        // 120°; an empty list starts at 180°.
        const uint32_t last =
            positions->getPositions().empty() ? 0 : positions->getPositions().back().getPosition();
        positions->addPosition(WeightPosition(method, (last + 180) % 360));
    } else if (method == eScrewCompensation) {
        // A new screw takes the first fixed weight (0 g if the list is empty) and the lowest hole
        // from 1 to MostHoles that the list accepts. If every hole is refused, nothing is added,
        // but the plane is still rebuilt and the signal emitted.
        const std::vector<double>& weights = m_context.fixedWeights[size_t(plane)].getWeights();
        const double weight = weights.empty() ? 0.0 : weights.front();
        for (uint32_t hole = 1; hole <= MostHoles; ++hole) {
            if (positions->addPosition(WeightPosition(method, hole, weight)))
                break;
        }
    }
    buildPlane(plane);
    validate();
    Q_EMIT positionsEdited();
}

void WeightPositionsEditor::removePosition(int plane, int index) {
    PlaneWeightPositions* positions = m_positions.getPlane(affected(plane));
    // Copies every other position through addPosition into a new list; an index out of range
    // removes nothing.
    PlaneWeightPositions kept;
    for (int i = 0; i < int(positions->getPositions().size()); ++i) {
        if (i != index)
            kept.addPosition(positions->getPositions()[size_t(i)]);
    }
    *positions = kept;
    // The rows are rebuilt from the model, which holds no refused row, so the plane's refusal no
    // longer applies.
    m_refused[size_t(plane)] = -1;
    buildPlane(plane);
    validate();
    Q_EMIT positionsEdited();
}

void WeightPositionsEditor::readPlane(int plane) {
    const PlaneWeightPositions& before = *m_positions.getPlane(affected(plane));
    // Rows are reread with the method the plane's list already holds, not with planeMethod.
    const CompensationMethod method = before.getCompensationMethod();
    PlaneWeightPositions read;
    m_refused[size_t(plane)] = -1;
    const QVector<Row>& rows = m_rows[size_t(plane)];
    // Rows are offered in order. A refused row stays out of the model and the first refused index
    // is kept: two screws both in hole 3 keep the first and refuse row 1, reported as position 2.
    // The rows are not rebuilt, so the refused row stays on screen for correction.
    for (int i = 0; i < rows.size(); ++i) {
        // Weight rows have no combo box and carry 0 g.
        const double weight = rows[i].weight ? rows[i].weight->currentData().toDouble() : 0.0;
        if (!read.addPosition(WeightPosition(method, uint32_t(rows[i].position->value()), weight)) &&
            m_refused[size_t(plane)] < 0)
            m_refused[size_t(plane)] = i;
    }
    *m_positions.getPlane(affected(plane)) = read;
    validate();
    Q_EMIT positionsEdited();
}

void WeightPositionsEditor::validate() {
    const WeightPositionValidator::Input input{m_context.settings,        m_context.fixedWeights[0],
                                               m_context.fixedWeights[1], m_context.state,
                                               m_context.activePlane,     m_context.stored};
    // A refusal from reading overrides the plane's validator code with eMalformedPosition, because
    // the refused row is absent from the positions the validator checked.
    m_result = WeightPositionValidator::validate(input, m_positions);
    for (int plane = 0; plane < PlaneCount; ++plane) {
        if (m_refused[size_t(plane)] >= 0)
            m_result.setCode(affected(plane), WeightPositionValidationResult::eMalformedPosition);
    }
    m_errorTexts.clear();
    for (int plane = 0; plane < PlaneCount; ++plane) {
        const int code = m_result.getCode(affected(plane));
        if (code == WeightPositionValidationResult::eValid)
            continue;
        // One line per failing plane: a refusal names the refused row, and any other code is
        // described by codeText from the model.
        m_errorTexts << (code == WeightPositionValidationResult::eMalformedPosition &&
                                 m_refused[size_t(plane)] >= 0
                             ? tr("Position %1 on plane %2 is not valid")
                                   .arg(m_refused[size_t(plane)] + 1)
                                   .arg(plane + 1)
                             : codeText(code, plane, m_context, *m_positions.getPlane(affected(plane))));
    }
    m_errorLabel->setText(m_errorTexts.join(QLatin1Char('\n')));
    m_errorLabel->setVisible(!m_errorTexts.isEmpty());
    // m_valid starts true, so the first invalid result emits false; later calls emit only on a
    // change.
    if (m_valid == m_result.isValid())
        return;
    m_valid = m_result.isValid();
    Q_EMIT validityChanged(m_valid);
}

// Static, so the same texts can be produced for any plane's positions from a context alone,
// without an editor.
QString WeightPositionsEditor::codeText(int code, int plane, const Context& context,
                                        const PlaneWeightPositions& positions) {
    const PlaneSettings* settings = planeSettings(context.settings, plane);
    const std::vector<WeightPosition>& list = positions.getPositions();
    switch (code) {
    case WeightPositionValidationResult::eMalformedPosition: {
        const ScrewCompensationSettings* screws =
            settings ? settings->getScrewCompensationSettings() : nullptr;
        const uint32_t holes = screws ? screws->getNumberOfHoles() : 0;
        // Finds the first position that is not well formed, or is a screw in hole 0 or beyond the
        // plane's hole count. With no screw settings the hole count is 0, so every screw counts as
        // bad. If none matches, the last position is named.
        size_t bad = 0;
        while (bad < list.size() && list[bad].isWellFormed() &&
               !(list[bad].getCompensationMethod() == eScrewCompensation &&
                 (list[bad].getPosition() == 0 || list[bad].getPosition() > holes)))
            ++bad;
        const size_t index = list.empty() ? 0 : qMin(bad, list.size() - 1);
        return tr("Position %1 on plane %2 is not valid").arg(index + 1).arg(plane + 1);
    }
    case WeightPositionValidationResult::eWeightsTooClose: {
        const WeightCompensationSettings* weights =
            settings ? settings->getWeightCompensationSettings() : nullptr;
        return tr("The weights on plane %1 overlap (less than %2° apart)")
            .arg(plane + 1)
            .arg(weights ? weights->getAngleCoveredByWeight() : 0);
    }
    // Names the active plane: activePlane 1 gives plane 2, and any other value gives plane 1.
    case WeightPositionValidationResult::eInactivePlaneChanged:
        return tr("Only the test weights of plane %1 may be changed now")
            .arg(context.activePlane == 1 ? 2 : 1);
    case WeightPositionValidationResult::eWrongWeightCount:
        return tr("Plane %1 needs exactly two weights").arg(plane + 1);
    case WeightPositionValidationResult::ePositionMethodMismatch:
    case WeightPositionValidationResult::eListMethodMismatch:
        return tr("Wrong kind of position for plane %1").arg(plane + 1);
    case WeightPositionValidationResult::eUnknownScrewWeight: {
        // plane == 1 converts to index 1, any other plane to 0. The first weight missing from the
        // fixed list is named, or 0 g if every weight is in it.
        const FixedWeightsList& fixed = context.fixedWeights[size_t(plane == 1)];
        double weight = 0;
        for (const WeightPosition& position : list) {
            if (!fixed.contains(position.getWeight())) {
                weight = position.getWeight();
                break;
            }
        }
        return tr("A %1 g screw is not in the screw list of plane %2").arg(grams(weight)).arg(plane + 1);
    }
    default:
        // Codes without their own text show their number.
        return tr("The positions on plane %1 are not valid (code %2)").arg(plane + 1).arg(code);
    }
}

} // namespace quorix::Panelkit
