#pragma once

#include "extraction/ExtractedProduct.h"
#include "viewmodels/product/LearnedSourceBook.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

// What one window learns from the user's choices on shops' pages. It keeps
// the last pages read (for finding where a chosen value stands) and, per
// product, the fields whose value came from a learned source. When the user
// fills a product's name, price, reference or brand with another value its
// page shows, the place of that value goes into the company's book; the
// next page of that shop is read there first.
class ShopTeacher : public QObject
{
    Q_OBJECT

public:
    // Pages kept for choices: the products read last, at most this many and
    // at most keptPageBudget bytes of page text (UTF-16) in all. Older ones
    // are let go first, and a page larger than the whole budget is not kept;
    // a choice in their products teaches nothing. Pages may be as large as
    // the read limit (20 MB, twice that as text): eight of them would hold
    // hundreds of megabytes.
    static constexpr qsizetype maxKeptPages = 8;
    static constexpr qint64 keptPageBudget = 16 * 1024 * 1024;

    // `book` may be null (nothing is learned then).
    ShopTeacher(std::shared_ptr<LearnedSourceBook> book, QString crmType,
                QObject *parent = nullptr);

    // A product read from its page; `pageText` may be null (a page the AI
    // or the web view read: nothing to search in).
    void remember(quint64 productId, const QString &url, std::shared_ptr<const QString> pageText,
                  const ExtractedProduct &read);
    // The product left the list.
    void drop(quint64 productId);
    // Whether the product's page is still kept, so a choice in it can be
    // found there.
    bool keepsPage(quint64 productId) const;
    // Tests use a small budget.
    void setPageBudget(qint64 bytes) { m_pageBudget = bytes; }

    // The user put `text` into the product's CRM field `crmField`. Learns
    // where it stands on the product's page when it is a field a choice
    // teaches, differs from the value read, and the page shows it; gives
    // whether it learned.
    QCoro::Task<bool> noteChoice(quint64 productId, QString crmField, QString text);

    // Whether the product's value of `crmField` came from a learned source
    // (the form says so beside it), while it is still that value.
    bool isLearned(quint64 productId, const QString &crmField, const QString &currentText) const;
    // Forgets the shop's sources of that field (here and for the company);
    // the product keeps its value.
    QCoro::Task<> forget(quint64 productId, QString crmField);

    LearnedSourceBook *book() const { return m_book.get(); }

Q_SIGNALS:
    void changed();

private:
    struct Read
    {
        QString url;
        std::shared_ptr<const QString> pageText;
        QHash<QString, QString> values; // generic field -> value read
        QHash<QString, QString> learned; // generic field -> value a learned source gave
    };

    std::optional<QString> genericField(const QString &crmField) const;
    qint64 keptPageBytes() const;
    void letOldPagesGo();

    std::shared_ptr<LearnedSourceBook> m_book;
    QString m_crmType;
    QHash<quint64, Read> m_reads;
    QList<quint64> m_pageOrder; // products with a kept page, oldest first
    qint64 m_pageBudget = keptPageBudget;
};
