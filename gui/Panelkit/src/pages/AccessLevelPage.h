#ifndef PANELKIT_PAGES_ACCESSLEVELPAGE_H
#define PANELKIT_PAGES_ACCESSLEVELPAGE_H

#include "pages/PanelPage.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quorix::Panelkit {

// Page 5: the access level, entered with a password; service login, password change and, for an
// administrator, the start-up options. Passwords never reach a log line.
class PANELKIT_EXPORT AccessLevelPage : public PanelPage {
    Q_OBJECT

public:
    static constexpr int Number = 5;

    explicit AccessLevelPage(QWidget* parent = nullptr);
    ~AccessLevelPage() override;

    QString title() const override;

protected:
    void attach() override;
    void detach() override;
    void retranslateUi() override;

private:
    void logIn();
    void logInAsService();
    void leaveServiceMode();
    void changePassword();
    void updateState();
    // Fills a chooser with the user levels Observer to Administrator in the current language.
    void fillLevels(QComboBox* chooser) const;

    QLabel* m_currentLevel;
    QGroupBox* m_loginGroup;
    QComboBox* m_levelChooser;
    QLineEdit* m_password;
    QPushButton* m_loginButton;
    QLabel* m_loginResult;
    QGroupBox* m_serviceGroup;
    QLineEdit* m_servicePassword;
    QPushButton* m_serviceLoginButton;
    QPushButton* m_leaveServiceButton;
    QGroupBox* m_changeGroup;
    QComboBox* m_changeLevelChooser;
    QLineEdit* m_oldPassword;
    QLineEdit* m_newPassword;
    QLineEdit* m_repeatPassword;
    QPushButton* m_changeButton;
    QLabel* m_changeResult;
    QGroupBox* m_optionsGroup;
    QComboBox* m_startUpLevel;
    QCheckBox* m_askForPassword;
    // Shown while passwords are set but the panel still starts at Administrator.
    QLabel* m_startUpHint;
    QPushButton* m_startAsOperator;
};

} // namespace quorix::Panelkit

#endif
