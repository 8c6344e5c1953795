#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <optional>

// What the main window needs of the list of products being prepared: the
// signed-in user's identity for the application bar, whether logging out
// would lose work, the expired-session flag that a failed save raises, and
// keeping the prepared products for the next sign-in.
// Listeners hear `changed` whenever any of it changes.
class ProductListAccess : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual std::optional<QString> userEmail() const = 0;
    virtual std::optional<QString> userName() const = 0;
    virtual std::optional<QString> userRole() const = 0;
    virtual QCoro::Task<> loadUserInfo() = 0;

    virtual int productCount() const = 0;
    virtual bool hasAnyFilledData() const = 0;

    virtual bool hasAuthError() const = 0;
    virtual void clearAuthError() = 0;

    // Ends the session on the data side; may throw.
    virtual QCoro::Task<> logout() = 0;

    // Keeps the prepared products so that the same user, signing in again,
    // finds them in the next main window.
    virtual void keepProductsForNextSignIn() = 0;
    // The notice that products of an earlier session came back, once.
    virtual std::optional<QString> takeRestoredNotice() { return std::nullopt; }

Q_SIGNALS:
    void changed();
};
