#pragma once

#include "viewmodels/session/ProductListAccess.h"

class BackendApiClient;

// The session side of the product list until the list itself is plugged in:
// the stored user information and logout through the backend client, one
// empty product, no unsaved work.
class SessionProductList : public ProductListAccess
{
    Q_OBJECT

public:
    // `client` must outlive the list.
    explicit SessionProductList(BackendApiClient *client, QObject *parent = nullptr);

    std::optional<QString> userEmail() const override { return m_email; }
    std::optional<QString> userName() const override { return m_name; }
    std::optional<QString> userRole() const override { return m_role; }
    QCoro::Task<> loadUserInfo() override;

    int productCount() const override { return 1; }
    bool hasAnyFilledData() const override { return false; }

    bool hasAuthError() const override { return m_authError; }
    void clearAuthError() override { m_authError = false; }
    // Raises the expired-session flag and notifies.
    void reportAuthError();

    QCoro::Task<> logout() override;

private:
    BackendApiClient *m_client;
    std::optional<QString> m_email;
    std::optional<QString> m_name;
    std::optional<QString> m_role;
    bool m_authError = false;
};
