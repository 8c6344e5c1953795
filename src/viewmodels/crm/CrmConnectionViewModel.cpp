/*
 * Finds out whether the company's CRM can be used and drives the login form when it cannot.
 * checkCrmCredentials tries the repository already installed, then the stored credentials; signIn
 * takes the form's values, stores what they yield and installs a repository for them. Results
 * reach the screen through setConnected, startAttempt and failAttempt, which change the state and
 * then emit changed. Both tasks work on local copies and test a QPointer after waiting, because
 * the view model may be destroyed meanwhile.
 */
#include "viewmodels/crm/CrmConnectionViewModel.h"

#include "crm/CrmErrors.h"
#include "storage/SecureStorageService.h"

#include <QDebug>
#include <QPointer>

namespace {

// Clearing is best effort: a keychain that refuses leaves the entries, and the
// next check tries again.
QCoro::Task<> clearStored(std::shared_ptr<SecureStorageService> storage, CredentialKeys keys)
{
    // The storage and the keys are taken by value, so they live in this task for as long as it
    // waits.
    try {
        co_await storage->clearCredentials(std::move(keys));
    } catch (const std::exception &error) {
        qWarning().noquote() << "[CRM] Could not clear the stored CRM credentials:" << error.what();
    }
}

} // namespace

// The connector is chosen from the member, as the parameter has already been moved from.
// m_connectionInfo must therefore be declared before m_connector.
CrmConnectionViewModel::CrmConnectionViewModel(std::optional<nlohmann::ordered_json> connectionInfo,
                                               CrmConnectionServices services, QObject *parent)
    : QObject(parent)
    , m_connectionInfo(std::move(connectionInfo))
    , m_services(std::move(services))
    , m_connector(CrmConnectors::forConnection(m_connectionInfo.value_or(nlohmann::ordered_json())))
{ }

void CrmConnectionViewModel::togglePasswordHidden()
{
    m_passwordHidden = !m_passwordHidden;
    Q_EMIT changed();
}

// The form needs a connection that names a CRM type; without one there is nothing to sign in to.
bool CrmConnectionViewModel::needsLoginForm() const
{
    return m_connectionInfo && connectionText(*m_connectionInfo, "crmType").has_value()
        && !m_crmConnected;
}

// The fallback is lowered too, so an unnamed type gives "crm".
QString CrmConnectionViewModel::crmType() const
{
    return connectionText(m_connectionInfo.value_or(nlohmann::ordered_json()), "crmType")
        .value_or(QStringLiteral("CRM"))
        .toLower();
}

QString CrmConnectionViewModel::connectionLine() const
{
    return m_connector->connectionLine(m_connectionInfo.value_or(nlohmann::ordered_json()));
}

std::optional<QUrl> CrmConnectionViewModel::connectionLink() const
{
    return m_connector->connectionLink(m_connectionInfo.value_or(nlohmann::ordered_json()));
}

void CrmConnectionViewModel::openConnectionLink() const
{
    openUrl(connectionLink());
}

QUrl CrmConnectionViewModel::crmConfigurationUrl() const
{
    QString portal = m_services.adminPortalUrl;
    // Strips every trailing slash, so "portal//" becomes "portal" before the path is added.
    while (portal.endsWith(QLatin1Char('/')))
        portal.chop(1);
    return QUrl(portal + crmConfigurationPath);
}

void CrmConnectionViewModel::openCrmConfiguration() const
{
    openUrl(crmConfigurationUrl());
}

void CrmConnectionViewModel::openUrl(const std::optional<QUrl> &url) const
{
    // An absent or invalid address, or a missing opener, is passed over silently.
    if (!url || !url->isValid() || !m_services.openUrl)
        return;
    if (!m_services.openUrl(*url))
        qWarning().noquote() << "[CRM] The system could not open" << url->toString();
}

// A secret may consist of spaces, so it is not trimmed: " " is accepted for a secret field and
// refused for any other.
bool CrmConnectionViewModel::isFieldValueValid(const ConnectionField &field, const QString &value)
{
    return field.secret ? !value.isEmpty() : !value.trimmed().isEmpty();
}

void CrmConnectionViewModel::setConnected()
{
    m_crmConnected = true;
    m_busy = false;
    m_errorMessage.reset();
    Q_EMIT changed();
}

void CrmConnectionViewModel::startAttempt()
{
    m_busy = true;
    m_errorMessage.reset();
    Q_EMIT changed();
}

void CrmConnectionViewModel::failAttempt(const QString &message)
{
    m_busy = false;
    m_errorMessage = message;
    Q_EMIT changed();
}

QCoro::Task<> CrmConnectionViewModel::checkCrmCredentials()
{
    QPointer<CrmConnectionViewModel> self(this);
    // Kept by the task: the view model may go while it waits.
    const CrmConnectionServices services = m_services;
    // Used after waits when the view model may be gone, so the connector must not depend on its
    // lifetime.
    const CrmConnector *connector = m_connector;
    const nlohmann::ordered_json info = m_connectionInfo.value_or(nlohmann::ordered_json());
    const bool hasConnectionInfo = m_connectionInfo && m_connectionInfo->is_object();

    if (auto installed = services.installed ? services.installed() : nullptr;
        installed && installed->repository && installed->repository->hasCredentials()) {
        // Keeps this repository alive during the check even if another one is installed meanwhile.
        const std::shared_ptr<ProductRepository> repository = installed->repository;
        if (co_await repository->checkCredentials()) {
            if (self)
                self->setConnected();
            co_return;
        }
        // Uses the keys of the installed connector, which need not be the one chosen from the
        // connection info.
        co_await clearStored(services.storage, installed->connector->credentialKeys());
    }
    // The waits above may have outlived the view model, and without connection info there is
    // nothing to match stored credentials against.
    if (!self || !hasConnectionInfo)
        co_return;

    const CredentialKeys keys = connector->credentialKeys();
    const std::optional<StoredCredentials> stored = co_await services.storage->getCredentials(keys);
    // Credentials kept for another server, database or shop would make saves
    // go where the company no longer says.
    if (!self || !stored || !connector->belongsTo(*stored, info))
        co_return;
    const std::shared_ptr<ProductRepository> repository = connector->open(*stored, info);
    services.install(*connector, repository);
    if (co_await repository->checkCredentials()) {
        if (self)
            self->setConnected();
        co_return;
    }
    // Rejected credentials are removed so that the next check does not try them again. No error
    // text is set by this check.
    co_await clearStored(services.storage, keys);
}

QCoro::Task<> CrmConnectionViewModel::signIn(ConnectionValues values)
{
    // startAttempt sets m_busy before the first wait, so a second press during an attempt ends
    // here.
    if (m_busy)
        co_return;
    const QList<ConnectionField> fields = m_connector->connectionFields();
    for (const ConnectionField &field : fields) {
        // An incomplete form ends the call without a message or a change of state.
        if (!isFieldValueValid(field, values.value(field.key)))
            co_return;
    }
    startAttempt();
    QPointer<CrmConnectionViewModel> self(this);
    const CrmConnectionServices services = m_services;
    const CrmConnector *connector = m_connector;
    const nlohmann::ordered_json info = m_connectionInfo.value_or(nlohmann::ordered_json());
    QString message;
    try {
        const StoredCredentials stored = co_await connector->signIn(info, values, services.signIn);
        // Saving comes before installing: if it throws, no repository is installed and the attempt
        // fails with that error's text.
        co_await services.storage->saveCredentials(connector->credentialKeys(), stored);
        services.install(*connector, connector->open(stored, info));
        if (self)
            self->setConnected();
        co_return;
    } catch (const std::exception &error) {
        message = QString::fromUtf8(error.what());
    }
    // The error text may repeat what was typed, so each secret value is taken through
    // withoutSecret before the message is shown.
    for (const ConnectionField &field : fields) {
        if (field.secret)
            message = withoutSecret(message, values.value(field.key));
    }
    if (self)
        self->failAttempt(message);
}
