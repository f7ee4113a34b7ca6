/*
 * Edits a unit's name, address and profibus address, with a name field that refuses input beyond
 * the limits in the header; the submit and cancel buttons are passed on as saveClicked and
 * abortClicked.
 */
#include "ChangeConfigletForm.h"

#include "ui_ChangeConfigletForm.h"

#include <QValidator>

namespace quorix::DeviceConfigurator {

namespace {

// Refuses a name that would not fit the unit's name field.
class ModuleNameValidator : public QValidator {
public:
    using QValidator::QValidator;

    // Both limits must hold: size() counts UTF-16 units, toUtf8() the encoded bytes, so 16
    // characters ä of 2 bytes each already reach 32. Invalid rather than Intermediate makes the
    // line edit reject the edit.
    State validate(QString& input, int&) const override {
        const bool fits = input.size() <= ChangeConfigletForm::maxNameLength &&
                          input.toUtf8().size() <= ChangeConfigletForm::maxNameBytes;
        return fits ? Acceptable : Invalid;
    }
};

} // namespace

ChangeConfigletForm::ChangeConfigletForm(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::ChangeConfigletForm>()) {
    m_ui->setupUi(this);
    // Parented to the line edit, so it is deleted together with it.
    m_ui->nameLineEdit->setValidator(new ModuleNameValidator(m_ui->nameLineEdit));
    connect(m_ui->submitButton, &QPushButton::clicked, this, &ChangeConfigletForm::saveClicked);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &ChangeConfigletForm::abortClicked);
}

ChangeConfigletForm::~ChangeConfigletForm() = default;

QString ChangeConfigletForm::deviceName() const {
    return m_ui->nameLineEdit->text();
}

void ChangeConfigletForm::setDeviceName(const QString& name) {
    m_ui->nameLineEdit->setText(name);
}

quint16 ChangeConfigletForm::deviceAddress() const {
    return quint16(m_ui->addressSpinBox->value());
}

void ChangeConfigletForm::setDeviceAddress(quint16 address) {
    m_ui->addressSpinBox->setValue(address);
}

quint16 ChangeConfigletForm::profibusAddress() const {
    // isHidden reads the field's own hidden flag, so the result does not depend on whether the
    // form itself is on screen.
    return m_ui->profibusAddressSpinBox->isHidden() ? 0 : quint16(m_ui->profibusAddressSpinBox->value());
}

void ChangeConfigletForm::setProfibusAddress(quint16 address) {
    const bool shown = address != 0;
    m_ui->profibusAddressLabel->setVisible(shown);
    m_ui->profibusAddressSpinBox->setVisible(shown);
    if (shown)
        m_ui->profibusAddressSpinBox->setValue(address);
}

} // namespace quorix::DeviceConfigurator
