#ifndef PANELKIT_WIDGETS_SETNUMBERSPINBOX_H
#define PANELKIT_WIDGETS_SETNUMBERSPINBOX_H

#include "panelkit/panelkit_export.h"

#include <QList>
#include <QSpinBox>

namespace quorix::Panelkit {

// A set number 1 to 255, or, once the unit reported its stored sets, one of those: stepping walks the
// list, a typed number outside it is not accepted, and the range is the list's first to last number.
class PANELKIT_EXPORT SetNumberSpinBox : public QSpinBox {
    Q_OBJECT

public:
    explicit SetNumberSpinBox(QWidget* parent = nullptr);

    // Ascending set numbers; an empty list (not known) offers 1 to 255.
    void setNumbers(const QList<int>& numbers);
    const QList<int>& numbers() const { return m_numbers; }

    void stepBy(int steps) override;

protected:
    QValidator::State validate(QString& input, int& pos) const override;

private:
    QList<int> m_numbers;
};

} // namespace quorix::Panelkit

#endif
