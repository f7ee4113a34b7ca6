#ifndef QUORIXPANEL_USERAPPLICATIONROOT_H
#define QUORIXPANEL_USERAPPLICATIONROOT_H

#include <QString>

// The control's application root for this user. A shipped root whose settings/ the user may write is used
// as it is; otherwise (an installed, read-only root) the user gets a root of their own below the XDG data
// folder: languages/, images/, plugins/ and the default settings linked to the shipped ones, the log
// configuration copied once, and the user's settings written there.
class UserApplicationRoot {
public:
    explicit UserApplicationRoot(const QString& shippedRoot);

    // Chooses the root and prepares the user's own when needed; false with errorString() on failure.
    bool prepare();
    QString path() const;
    bool isUsersOwn() const;
    QString errorString() const;

    // $XDG_DATA_HOME/quorix/orva (default ~/.local/share/quorix/orva).
    static QString usersOwnPath();

private:
    bool linkToShipped(const QString& relativePath);
    bool copyOnce(const QString& relativePath);
    bool fail(const QString& what);

    QString m_shipped;
    QString m_path;
    QString m_error;
};

#endif
