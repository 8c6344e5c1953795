/*
 * Copies the client's stored user information into the fields behind the identity getters and
 * passes logout on. loadUserInfo emits changed once, after all three fields are set.
 */
#include "viewmodels/session/SessionProductList.h"

#include "backend/BackendApiClient.h"

SessionProductList::SessionProductList(BackendApiClient *client, QObject *parent)
    : ProductListAccess(parent)
    , m_client(client)
{ }

QCoro::Task<> SessionProductList::loadUserInfo()
{
    const StoredUserInfo info = co_await m_client->getStoredUserInfo();
    m_email = info.email;
    m_name = info.name;
    m_role = info.role;
    Q_EMIT changed();
}

void SessionProductList::reportAuthError()
{
    m_authError = true;
    Q_EMIT changed();
}

QCoro::Task<> SessionProductList::logout()
{
    co_await m_client->logout();
}
