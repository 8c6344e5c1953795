/*
 * Keeps each text value as a generic-password item of the macOS keychain. Read, write and remove
 * all start from the query built by itemQuery, so an item written under a key is found again by
 * the same attributes. Core Foundation objects are held in Owned, which releases them on every way
 * out, a throw included. The Security calls run synchronously inside the coroutines; a status
 * other than success or a tolerated "not found" goes to fail, whose exception reaches the caller
 * through the awaited Task.
 */
#include "storage/MacKeychainSecureStore.h"

#include "storage/PlatformStorage.h"

#include <CoreFoundation/CoreFoundation.h>
#include <QByteArray>
#include <Security/Security.h>
#include <utility>

namespace {

// Releases a Core Foundation object it was given ownership of.
template<typename Ref> class Owned
{
public:
    // Takes over a reference the caller already owns and does not retain it; a borrowed reference
    // put here would be released once too often.
    explicit Owned(Ref ref = nullptr)
        : m_ref(ref)
    { }
    ~Owned()
    {
        // CFRelease must not be given null, which a moved-from or never filled holder contains.
        if (m_ref)
            CFRelease(m_ref);
    }
    Owned(Owned &&other) noexcept
        : m_ref(std::exchange(other.m_ref, nullptr))
    { }
    Owned(const Owned &) = delete;
    Owned &operator=(const Owned &) = delete;
    Owned &operator=(Owned &&) = delete;

    Ref get() const { return m_ref; }
    // For the "copy" out-parameters of the Security functions.
    CFTypeRef *out() { return reinterpret_cast<CFTypeRef *>(&m_ref); }

private:
    Ref m_ref;
};

Owned<CFMutableDictionaryRef> newDictionary()
{
    // These callbacks make the dictionary retain its keys and values, so itemQuery may release its
    // service and account strings on return.
    return Owned<CFMutableDictionaryRef>(CFDictionaryCreateMutable(
        kCFAllocatorDefault, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
}

// The item of `key`: class, service, account, and where it lives. Used as
// the query of every operation and as the base of a new item.
Owned<CFMutableDictionaryRef> itemQuery(const QString &key)
{
    Owned<CFMutableDictionaryRef> query = newDictionary();
    const Owned<CFStringRef> service(PlatformStorage::serviceName.toCFString());
    const Owned<CFStringRef> account(key.toCFString());
    CFDictionarySetValue(query.get(), kSecClass, kSecClassGenericPassword);
    CFDictionarySetValue(query.get(), kSecAttrService, service.get());
    CFDictionarySetValue(query.get(), kSecAttrAccount, account.get());
    CFDictionarySetValue(query.get(), kSecAttrSynchronizable, kCFBooleanFalse);
    CFDictionarySetValue(query.get(), kSecUseDataProtectionKeychain, kCFBooleanTrue);
    return query;
}

// What a stored value carries besides being found: the value and its
// protection, set again on every write so older items get it too.
void setValueAndProtection(CFMutableDictionaryRef attributes, CFDataRef data)
{
    CFDictionarySetValue(attributes, kSecValueData, data);
    CFDictionarySetValue(attributes, kSecAttrAccessible,
                         kSecAttrAccessibleWhenUnlockedThisDeviceOnly);
}

[[noreturn]] void fail(const char *operation, const QString &key, OSStatus status)
{
    // Null for a code the system has no text for, hence the fallback below.
    const Owned<CFStringRef> text(SecCopyErrorMessageString(status, nullptr));
    const QString reason
        = text.get() ? QString::fromCFString(text.get()) : QStringLiteral("unknown error");
    throw SecureStoreError(QStringLiteral("Keychain %1 of \"%2\" failed: %3 (%4)")
                               .arg(QLatin1String(operation), key, reason)
                               .arg(int(status))
                               .toStdString());
}

} // namespace

QCoro::Task<std::optional<QString>> MacKeychainSecureStore::read(QString key)
{
    Owned<CFMutableDictionaryRef> query = itemQuery(key);
    CFDictionarySetValue(query.get(), kSecReturnData, kCFBooleanTrue);
    // Asks for a single CFData; a higher limit would return an array, which the type check below
    // rejects.
    CFDictionarySetValue(query.get(), kSecMatchLimit, kSecMatchLimitOne);

    Owned<CFTypeRef> result;
    const OSStatus status = SecItemCopyMatching(query.get(), result.out());
    if (status == errSecItemNotFound)
        co_return std::nullopt;
    if (status != errSecSuccess)
        fail("read", key, status);
    // Has to come before the static_cast below, which checks nothing itself. The status is a
    // success here, so errSecDecode is reported instead.
    if (!result.get() || CFGetTypeID(result.get()) != CFDataGetTypeID())
        fail("read", key, errSecDecode);
    co_return QString::fromUtf8(QByteArray::fromCFData(static_cast<CFDataRef>(result.get())));
}

QCoro::Task<> MacKeychainSecureStore::write(QString key, QString value)
{
    const Owned<CFDataRef> data(value.toUtf8().toCFData());

    const Owned<CFMutableDictionaryRef> query = itemQuery(key);
    const Owned<CFMutableDictionaryRef> changes = newDictionary();
    setValueAndProtection(changes.get(), data.get());
    // The update comes first because adding an item that already exists fails as a duplicate; only
    // when nothing matches is a new one added.
    OSStatus status = SecItemUpdate(query.get(), changes.get());
    if (status == errSecItemNotFound) {
        const Owned<CFMutableDictionaryRef> item = itemQuery(key);
        setValueAndProtection(item.get(), data.get());
        status = SecItemAdd(item.get(), nullptr);
    }
    if (status != errSecSuccess)
        fail("write", key, status);
    // The body awaits nothing, so this co_return is what makes it a coroutine.
    co_return;
}

QCoro::Task<> MacKeychainSecureStore::remove(QString key)
{
    const Owned<CFMutableDictionaryRef> query = itemQuery(key);
    const OSStatus status = SecItemDelete(query.get());
    if (status != errSecSuccess && status != errSecItemNotFound)
        fail("delete", key, status);
    co_return;
}
