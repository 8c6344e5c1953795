/*
 * Answers as a product list straight from public fields: a test writes them, the overrides read
 * them back, and the counters record which calls were made. Writing a field emits nothing by
 * itself; changed() goes out from loadUserInfo() and raiseAuthError().
 */
#pragma once

#include "viewmodels/session/ProductListAccess.h"

#include <utility>

// A product list whose counts, work flag and user are set by the test.
class FakeProductList : public ProductListAccess
{
    Q_OBJECT

public:
    using ProductListAccess::ProductListAccess;

    std::optional<QString> email = QStringLiteral("ada@example.com");
    std::optional<QString> name = QStringLiteral("Ada Lovelace");
    std::optional<QString> role = QStringLiteral("admin");
    int products = 1;
    bool filledData = false;
    bool authError = false;
    int logoutCalls = 0;
    int loadUserInfoCalls = 0;
    int keepCalls = 0;
    int restored = 0; // products said to be back from an earlier session

    std::optional<QString> userEmail() const override { return email; }
    std::optional<QString> userName() const override { return name; }
    std::optional<QString> userRole() const override { return role; }
    QCoro::Task<> loadUserInfo() override
    {
        // With no co_await in the body, the count and the signal are both done before the caller
        // gets the task back.
        ++loadUserInfoCalls;
        Q_EMIT changed();
        co_return;
    }
    int productCount() const override { return products; }
    bool hasAnyFilledData() const override { return filledData; }
    bool hasAuthError() const override { return authError; }
    void clearAuthError() override { authError = false; }
    void raiseAuthError()
    {
        authError = true;
        Q_EMIT changed();
    }
    QCoro::Task<> logout() override
    {
        ++logoutCalls;
        co_return;
    }
    void keepProductsForNextSignIn() override { ++keepCalls; }
    std::optional<QString> takeRestoredNotice() override
    {
        // The notice is given once: with restored = 3 the first call tells of 3 products and
        // zeroes the field, so the next returns nullopt.
        if (restored <= 0)
            return std::nullopt;
        //% "%n product(s) restored"
        return qtTrId("products_restored", std::exchange(restored, 0));
    }
};
