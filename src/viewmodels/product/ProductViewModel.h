#pragma once

#include "crm/FieldSchema.h"
#include "crm/Product.h"
#include "storage/SecureStorageService.h"
#include "viewmodels/product/ProductSaveScreen.h"
#include "viewmodels/session/ProductListAccess.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class BackendApiClient;
class ErrorReportingService;
class KeptProducts;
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

    // `backendClient` must outlive the view model. `keptProducts` and
    // `errorReporting` may be absent.
    ProductViewModel(BackendApiClient *backendClient,
                     RemoveUsedClipboardItems removeUsedClipboardItems, FieldSchema fieldSchema,
                     std::shared_ptr<ProductRepository> repository,
                     std::shared_ptr<SecureStorageService> secureStorage,
                     std::shared_ptr<KeptProducts> keptProducts = nullptr,
                     ErrorReportingService *errorReporting = nullptr, QObject *parent = nullptr);
    ~ProductViewModel() override;

    const QList<Product> &products() const { return m_products; }
    int currentProductIndex() const { return m_currentProductIndex; }
    // Null only while the index is outside the list, which no operation allows.
    const Product *currentProduct() const;
    const FieldSchema &fieldSchema() const { return m_fieldSchema; }
    const std::shared_ptr<ProductRepository> &repository() const { return m_repository; }
    std::optional<QString> userEmail() const override { return m_userEmail; }
    std::optional<QString> userRole() const override { return m_userRole; }
    std::optional<QString> userName() const override { return m_userName; }
    bool hasAuthError() const override { return m_hasAuthError; }
    int productCount() const override { return int(m_products.size()); }

    void addProduct();
    void removeProduct(int index);
    void setCurrentProductIndex(int index);
    void clearAll();
    // Sets a field of the current product, whatever the schema says.
    void updateProduct(const QString &fieldName, const nlohmann::ordered_json &value);
    // Sets a field the schema knows; a purchase unit follows a new unit
    // when it has none.
    void updateField(int index, const QString &fieldName, const nlohmann::ordered_json &value);
    void addAttribute(int index, const QString &name, const QStringList &values);
    void removeAttributeByName(int index, const QString &name);

    QCoro::Task<> saveProduct(std::shared_ptr<ProductSaveScreen> screen);
    QCoro::Task<> saveProducts(std::shared_ptr<ProductSaveScreen> screen);

    static bool isAuthError(const QString &message);
    // True when logging out would lose work.
    bool hasAnyFilledData() const override;
    // The two session credentials, or nothing (an expired session). Never throws.
    QCoro::Task<std::optional<ApiKeyAndUid>> getApiKeyAndUid();
    // Reads the signed-in user; takes back the products kept for that user
    // when the previous session expired.
    QCoro::Task<> loadUserInfo() override;
    void clearAuthError() override { m_hasAuthError = false; }
    // Ends the session on the data side: the repository's and the backend's
    // logout, the stored CRM and Shopify credentials. Emits loggedOut.
    QCoro::Task<> logout() override;

    // Hands the prepared products to the keeper so the next main window
    // gives them back to the same user; called when the session expires.
    void keepProductsForNextSignIn() override;

Q_SIGNALS:
    void loggedOut();

private:
    struct SaveOutcome
    {
        bool success = false;
        QString message;
    };

    Product createEmptyProduct() const;
    nlohmann::ordered_json extractDefaultValue(const QString &fieldName,
                                               const nlohmann::ordered_json &defaultValue) const;
    void initializeProducts();
    void appendProduct(Product product);
    void removeAt(int index);
    int indexOfId(quint64 id) const;
    void notify();
    void setAuthError();
    QCoro::Task<SaveOutcome> create(const Product &product, const nlohmann::ordered_json &filtered,
                                    std::shared_ptr<ProductSaveScreen> screen);
    void handleSaveError(const Product &product, const QString &message,
                         const std::shared_ptr<ProductSaveScreen> &screen);
    void reportSaveError(const QString &message, const QString &operation);
    void removeUsedClipboardItems();
    void showSaveAllSummary(int saved, const QList<QPair<QString, QString>> &failures,
                            const std::shared_ptr<ProductSaveScreen> &screen);
    void adoptKeptProducts();

    BackendApiClient *m_backendClient;
    RemoveUsedClipboardItems m_removeUsedClipboardItems;
    FieldSchema m_fieldSchema;
    std::shared_ptr<ProductRepository> m_repository;
    std::shared_ptr<SecureStorageService> m_secureStorage;
    std::shared_ptr<KeptProducts> m_keptProducts;
    ErrorReportingService *m_errorReporting;

    QList<Product> m_products;
    QList<quint64> m_productIds; // beside m_products: which product a save result belongs to
    quint64 m_nextId = 1;
    int m_currentProductIndex = 0;
    std::optional<QString> m_userEmail;
    std::optional<QString> m_userRole;
    std::optional<QString> m_userName;
    bool m_hasAuthError = false;
    bool m_saving = false;
};

// The detail lines of a save-all summary: the first three failures, then
// "...and N more".
QString formatFailedDetails(const QList<QPair<QString, QString>> &failures);
