#include "storage/KeychainSecureStore.h"

#include "storage/PlatformStorage.h"

#include <QCoroSignal>
#include <qt6keychain/keychain.h>

namespace {

// Configures a job the same way for every operation. QtKeychain serves Linux
// (Secret Service) and Windows (credential store); macOS has its own store
// (MacKeychainSecureStore), since QtKeychain cannot ask for the protection
// attributes the program's items need there.
template<typename Job> Job *makeJob(const QString &key)
{
    auto *job = new Job(PlatformStorage::serviceName);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

QCoro::Task<QKeychain::Error> finish(QKeychain::Job *job)
{
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
    co_return job->error();
}

[[noreturn]] void fail(const char *operation, const QString &key, QKeychain::Job *job)
{
    throw SecureStoreError(QStringLiteral("Keychain %1 of \"%2\" failed: %3")
                               .arg(QLatin1String(operation), key, job->errorString())
                               .toStdString());
}

} // namespace

QCoro::Task<std::optional<QString>> KeychainSecureStore::read(QString key)
{
    auto *job = makeJob<QKeychain::ReadPasswordJob>(key);
    const auto error = co_await finish(job);
    if (error == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (error != QKeychain::NoError)
        fail("read", key, job);
    co_return job->textData();
}

QCoro::Task<> KeychainSecureStore::write(QString key, QString value)
{
    auto *job = makeJob<QKeychain::WritePasswordJob>(key);
    job->setTextData(value);
    if (co_await finish(job) != QKeychain::NoError)
        fail("write", key, job);
}

QCoro::Task<> KeychainSecureStore::remove(QString key)
{
    auto *job = makeJob<QKeychain::DeletePasswordJob>(key);
    const auto error = co_await finish(job);
    if (error != QKeychain::NoError && error != QKeychain::EntryNotFound)
        fail("delete", key, job);
}
