#pragma once

#include "crm/FieldSchema.h"
#include "crm/Product.h"
#include "crm/SaveOutcome.h"
#include "storage/SecureStorageService.h"
#include "viewmodels/product/DuplicateChecks.h"
#include "viewmodels/product/ProductSaveScreen.h"
#include "viewmodels/session/ProductListAccess.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class BackendApiClient;
class LinkOpener;

// What a Clip All run did, for its summary.
struct SaveAllTally
{
    // A created product that has a page in its shop system.
    struct Created
    {
        QString name;
        QUrl link;
        bool unchecked = false; // its duplicate lookup failed
    };
    int saved = 0;
    int skipped = 0; // already in the catalogue
    int unchecked = 0; // created although their duplicate lookup failed
    QList<QPair<QString, QString>> failures; // label, reason
    QList<Created> created;
};

// The summaries a Clip All run shows when it ends or when the session
// expired during it: counts, failures and the created products to open in
// `systemName` (none without a name). `open` is left to the caller.
ProductSaveScreen::RunSummary saveAllSummary(const SaveAllTally &tally, const QString &systemName);
ProductSaveScreen::RunSummary stoppedBySessionSummary(const SaveAllTally &tally,
                                                      const QString &systemName);
class ErrorReportingService;
class DraftStore;
class ProductListKeeper;
class ProductRepository;

// The products the user prepares in the main window, one of them current.
// Edits them for the form, saves one or all through the repository chosen
// when the window was made, reports the outcome, and raises hasAuthError
// when a save failed because the session is no longer valid. Listeners hear
// `changed` once per change. The main window sees it as its ProductListAccess.
class ProductViewModel : public ProductListAccess
{
    Q_OBJECT

public:
    // Called after a successful save so the clipboard drops the items the
    // saved products used.
    using RemoveUsedClipboardItems = std::function<void()>;

    // `backendClient` must outlive the view model. `drafts` (where the list
    // is kept between sessions) and `errorReporting` may be absent.
    ProductViewModel(BackendApiClient *backendClient,
                     RemoveUsedClipboardItems removeUsedClipboardItems, FieldSchema fieldSchema,
                     std::shared_ptr<ProductRepository> repository,
                     std::shared_ptr<SecureStorageService> secureStorage,
                     std::shared_ptr<DraftStore> drafts = nullptr,
                     ErrorReportingService *errorReporting = nullptr, QObject *parent = nullptr);
    ~ProductViewModel() override;

    // The browser that opens products' pages: a created product's, a
    // duplicate's. Without one no page is offered.
    void setLinkOpener(std::shared_ptr<LinkOpener> links) { m_links = std::move(links); }
    // The shop system's name for "Open in …"; without one (the company's
    // own catalogue) created products' pages are not offered.
    void setShopSystemName(QString name) { m_systemName = std::move(name); }

    const QList<Product> &products() const { return m_products; }
    int currentProductIndex() const { return m_currentProductIndex; }
    // Beside products(): each product's id for as long as it is in the list.
    const QList<quint64> &productIds() const { return m_productIds; }
    // Null only while the index is outside the list, which no operation allows.
    const Product *currentProduct() const;
    const FieldSchema &fieldSchema() const { return m_fieldSchema; }
    const std::shared_ptr<ProductRepository> &repository() const { return m_repository; }
    std::optional<QString> userEmail() const override { return m_userEmail; }
    std::optional<QString> userRole() const override { return m_userRole; }
    std::optional<QString> userName() const override { return m_userName; }
    bool hasAuthError() const override { return m_hasAuthError; }
    int productCount() const override { return int(m_products.size()); }

    // A product's lasting identity (0 outside the list), and its index by
    // that identity (-1 once it is gone): work that finishes later finds its
    // product by it, wherever the list moved it.
    quint64 productIdAt(int index) const;
    int indexOfProduct(quint64 id) const { return indexOfId(id); }
    // Whether the product holds nothing beyond its defaults.
    bool isProductEmpty(int index) const;
    // Runs `write` with the product at `index` as the current one, so that
    // the edits meant for the current product go to it, and then makes the
    // user's own pick current again; one change for listeners.
    void writeIntoProduct(int index, const std::function<void()> &write);

    void addProduct();
    // Adds `count` empty products at the end in one change, the current
    // product staying current; gives their ids.
    QList<quint64> appendEmptyProducts(int count);
    void removeProduct(int index);
    void setCurrentProductIndex(int index);
    void clearAll();
    // Sets a field of the current product, whatever the schema says.
    void updateProduct(const QString &fieldName, const nlohmann::ordered_json &value);
    // Sets a field the schema knows; a purchase unit follows a new unit
    // when it has none.
    void updateField(int index, const QString &fieldName, const nlohmann::ordered_json &value);
    // Where the current product was read from (address, ISO 8601 time).
    void setCurrentSource(const QString &url, const QString &readAt);
    // How the company's price rules filled the current product's price.
    void setCurrentPriceOrigin(std::optional<PriceOrigin> origin);
    void addAttribute(int index, const QString &name, const QStringList &values);

    // Looks the product up in the catalogue it will be created in (the
    // repository bounds the time); its card hears the outcome, unless the
    // product was looked up again or edited meanwhile.
    QCoro::Task<> checkForDuplicates(quint64 productId);
    // How long a reference or barcode typed in the form rests before the
    // product is looked up again: one lookup for a burst of typing.
    static constexpr std::chrono::milliseconds duplicateRecheckDelay { 700 };
    void setDuplicateRecheckDelay(std::chrono::milliseconds delay)
    {
        m_recheckTimer.setInterval(delay);
    }
    // What the product's card shows about duplicates.
    DuplicateNotice duplicateNotice(int index) const;
    const DuplicateChecks &duplicateChecks() const { return m_duplicates; }
    // Opens the existing product the card's duplicate notice links to;
    // false when it has none or the browser did not take it.
    bool openDuplicateLink(int index);
    // "Create anyway" chosen on the card: Clip All creates it despite a match.
    void setCreateAnyway(int index, bool createAnyway);
    // Also drops that attribute's option from the variants; variants left
    // without options, or with the options of another, go too.
    void removeAttributeByName(int index, const QString &name);
    // The product's variants, at most maxProductVariants.
    void setVariants(int index, ProductVariants variants);

    QCoro::Task<> saveProduct(std::shared_ptr<ProductSaveScreen> screen);
    QCoro::Task<> saveProducts(std::shared_ptr<ProductSaveScreen> screen);

    // True when logging out would lose work.
    bool hasAnyFilledData() const override;
    // The two session credentials, or nothing (an expired session). Never throws.
    QCoro::Task<std::optional<ApiKeyAndUid>> getApiKeyAndUid();
    // Reads the signed-in user and takes back the products kept for that
    // user from an earlier session (quit, crash, expiry or logout).
    QCoro::Task<> loadUserInfo() override;
    // "3 products restored", once after the list was taken back.
    std::optional<QString> takeRestoredNotice() override;
    // The keeper, for tests that shorten its delay or wait for its writes;
    // null without `drafts`.
    ProductListKeeper *keeper() const { return m_keeper.get(); }
    void clearAuthError() override { m_hasAuthError = false; }
    // Ends the session on the data side: the repository's and the backend's
    // logout, every shop system's stored credentials. Emits loggedOut.
    QCoro::Task<> logout() override;

    // Writes the list to disk at once, so the next sign-in of the same user
    // finds it; called when the session expires and before a logout.
    void keepProductsForNextSignIn() override;

Q_SIGNALS:
    void loggedOut();

private:
    Product createEmptyProduct() const;
    nlohmann::ordered_json extractDefaultValue(const QString &fieldName,
                                               const nlohmann::ordered_json &defaultValue) const;
    void initializeProducts();
    void appendProduct(Product product);
    void removeAt(int index);
    int indexOfId(quint64 id) const;
    void notify();
    // Tells the keeper that a value of the product at `index` was replaced.
    void valueChanged(int index, const QString &fieldName);
    bool isEmptyProduct(const Product &product) const;
    void setAuthError();
    QCoro::Task<SaveOutcome> create(const Product &product, const nlohmann::ordered_json &filtered,
                                    std::shared_ptr<ProductSaveScreen> screen);
    void showCreatedNotice(const CreatedProduct &created,
                           const std::shared_ptr<ProductSaveScreen> &screen) const;
    void handleSaveError(const Product &product, const SaveFailure &failure,
                         const std::shared_ptr<ProductSaveScreen> &screen);
    void reportSaveError(const QString &message, const QString &operation);
    void removeUsedClipboardItems();
    // Whether created products' pages can be offered: a system to name and a browser.
    bool offersLinks() const;
    void showRunSummary(ProductSaveScreen::RunSummary summary, QList<QUrl> links,
                        const std::shared_ptr<ProductSaveScreen> &screen) const;
    // A value the lookups go by changed: the answers so far no longer hold,
    // nor the "Create anyway" given for them; a new lookup after the delay.
    void scheduleDuplicateRecheck(int index);
    void recheckDuplicates();
    // The lookup just before creating, recorded for the card.
    QCoro::Task<DuplicateLookup> lookUpBeforeCreating(quint64 id, Product product);
    void restoreKeptProducts();
    QString userKey() const;
    // Whether any product differs from a new one: only then is the list kept.
    bool holdsWork() const;
    void keepAfterCreation();

    BackendApiClient *m_backendClient;
    RemoveUsedClipboardItems m_removeUsedClipboardItems;
    FieldSchema m_fieldSchema;
    std::shared_ptr<ProductRepository> m_repository;
    std::shared_ptr<SecureStorageService> m_secureStorage;
    std::unique_ptr<ProductListKeeper> m_keeper;
    ErrorReportingService *m_errorReporting;

    QList<Product> m_products;
    std::shared_ptr<LinkOpener> m_links;
    QString m_systemName;
    QList<quint64> m_productIds; // beside m_products: which product a save result belongs to
    quint64 m_nextId = 1;
    int m_currentProductIndex = 0;
    std::optional<QString> m_userEmail;
    std::optional<QString> m_userRole;
    std::optional<QString> m_userName;
    std::optional<QString> m_userId;
    int m_restoredCount = 0;
    // Set once the list was kept for the next sign-in: it writes no more.
    bool m_sessionOver = false;
    bool m_hasAuthError = false;
    bool m_saving = false;
    int m_writesHeld = 0; // while > 0, changes are told once at the end
    DuplicateChecks m_duplicates;
    QTimer m_recheckTimer;
    QSet<quint64> m_recheckPending;
};

// The detail lines of a save-all summary: the first three failures, then
// "...and N more".
QString formatFailedDetails(const QList<QPair<QString, QString>> &failures);
