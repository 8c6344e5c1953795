/*
 * Keeps what was read from each product's page and turns a user's differing choice into a learned
 * source. remember() stores the values, learned marks and page text under the product id;
 * noteChoice() later searches that text for the chosen value and hands the place it finds to the
 * book. Page texts are bounded by count and bytes through m_pageOrder, while the values and marks
 * in m_reads last until drop(). CRM field names are translated to generic ones before m_reads is
 * consulted.
 */
#include "viewmodels/product/ShopTeacher.h"

#include "crm/CrmFieldMapper.h"
#include "extraction/PriceText.h"
#include "extraction/html/Html.h"

#include <exception>

namespace {

std::optional<QString> readValue(const ExtractedProduct &product, const QString &field)
{
    if (field == QLatin1String("name"))
        return product.name;
    if (field == QLatin1String("price"))
        return product.cleanPrice();
    if (field == QLatin1String("sku"))
        return product.sku;
    if (field == QLatin1String("brand"))
        return product.brand;
    return std::nullopt;
}

qint64 pageBytes(const QString &text)
{
    return qint64(text.size()) * qint64(sizeof(QChar));
}

QString comparable(const QString &text)
{
    return text.simplified().toCaseFolded();
}

// Whether the user's text is the value read: a price by its amount ("420"
// and "420 TWD" are one), other fields ignoring case and white space.
bool sameValue(const QString &field, const QString &text, const QString &read)
{
    if (field == QLatin1String("price")) {
        // A text without a readable amount never matches, not even an identical one, because an
        // empty optional fails the first test.
        const std::optional<double> amount = extraction::parseNumericPrice(text);
        return amount && amount == extraction::parseNumericPrice(read);
    }
    return comparable(text) == comparable(read);
}

} // namespace

ShopTeacher::ShopTeacher(std::shared_ptr<LearnedSourceBook> book, QString crmType, QObject *parent)
    : QObject(parent)
    , m_book(std::move(book))
    , m_crmType(std::move(crmType))
{ }

void ShopTeacher::remember(quint64 productId, const QString &url,
                           std::shared_ptr<const QString> pageText, const ExtractedProduct &read)
{
    Read kept;
    kept.url = url;
    kept.pageText = std::move(pageText);
    for (const QString &field : extraction::learnableFields()) {
        if (const std::optional<QString> value = readValue(read, field); value)
            kept.values.insert(field, value->trimmed());
        // The mark stores the value itself, so isLearned() can tell when the form's text has moved
        // away from it. A learned field without a value gets an empty string.
        if (read.learnedFields.contains(field))
            kept.learned.insert(field, kept.values.value(field));
    }
    // Reading a product again moves it to the newest place and keeps its id from standing in the
    // queue twice.
    m_pageOrder.removeAll(productId);
    // This has to happen before queueing: letOldPagesGo() drops from the oldest end, so an
    // oversized page would push out every other page before going itself.
    if (kept.pageText && pageBytes(*kept.pageText) > m_pageBudget)
        kept.pageText.reset();
    // Noted now because the next line moves `kept` away.
    const bool keepPage = kept.pageText != nullptr;
    m_reads[productId] = std::move(kept);
    if (keepPage) {
        m_pageOrder.append(productId);
        letOldPagesGo();
    }
    Q_EMIT changed();
}

bool ShopTeacher::keepsPage(quint64 productId) const
{
    const auto it = m_reads.constFind(productId);
    return it != m_reads.constEnd() && it->pageText;
}

qint64 ShopTeacher::keptPageBytes() const
{
    qint64 bytes = 0;
    // A text shared by two products counts once for each of them.
    for (const quint64 id : m_pageOrder) {
        if (const auto it = m_reads.constFind(id); it != m_reads.constEnd() && it->pageText)
            bytes += pageBytes(*it->pageText);
    }
    return bytes;
}

// Only the pages go: a product's learned marks stay with it.
void ShopTeacher::letOldPagesGo()
{
    // The total is summed afresh each round, so dropping stops as soon as both limits hold. With
    // eight small pages kept, a ninth makes the count 9 > 8 and exactly one goes.
    while (!m_pageOrder.isEmpty()
           && (m_pageOrder.size() > maxKeptPages || keptPageBytes() > m_pageBudget)) {
        const quint64 oldest = m_pageOrder.takeFirst();
        if (auto it = m_reads.find(oldest); it != m_reads.end())
            it->pageText.reset();
    }
}

void ShopTeacher::drop(quint64 productId)
{
    m_pageOrder.removeAll(productId);
    if (m_reads.remove(productId) > 0)
        Q_EMIT changed();
}

// Searches backwards: each learnable field is mapped to its CRM name for this CRM type and the
// first match wins. Nothing comes back for a CRM field that no learnable field maps to.
std::optional<QString> ShopTeacher::genericField(const QString &crmField) const
{
    for (const QString &field : extraction::learnableFields()) {
        if (CrmFieldMapper::getCrmFieldName(m_crmType, field) == crmField)
            return field;
    }
    return std::nullopt;
}

QCoro::Task<bool> ShopTeacher::noteChoice(quint64 productId, QString crmField, QString text)
{
    const std::optional<QString> field = genericField(crmField);
    const auto it = m_reads.constFind(productId);
    if (!m_book || !field || it == m_reads.constEnd() || !it->pageText)
        co_return false;
    const QString chosen = text.trimmed();
    // Retyping the value already read teaches nothing: with "420" read, "420 TWD" stops here and
    // "450" goes on.
    if (chosen.isEmpty() || sameValue(*field, chosen, it->values.value(*field)))
        co_return false;
    std::optional<extraction::LearnedSource> source;
    try {
        const std::unique_ptr<html::Document> document = html::Document::parse(*it->pageText);
        source = extraction::locateValue(*document, *it->pageText, it->url, *field, chosen);
    } catch (const std::exception &) {
        co_return false;
    }
    if (!source || source->host.isEmpty())
        co_return false;
    // From here on only the local `source` is used, not `it`, so m_reads may change during the
    // wait.
    co_await m_book->learn(*source);
    co_return true;
}

bool ShopTeacher::isLearned(quint64 productId, const QString &crmField,
                            const QString &currentText) const
{
    const std::optional<QString> field = genericField(crmField);
    const auto it = m_reads.constFind(productId);
    if (!field || it == m_reads.constEnd())
        return false;
    const auto learned = it->learned.constFind(*field);
    // The mark holds only while the text still equals the learned value: a learned "420" survives
    // "420 TWD" but not "450".
    return learned != it->learned.constEnd() && sameValue(*field, currentText, *learned);
}

QCoro::Task<> ShopTeacher::forget(quint64 productId, QString crmField)
{
    const std::optional<QString> field = genericField(crmField);
    const auto it = m_reads.find(productId);
    if (!field || it == m_reads.end())
        co_return;
    it->learned.remove(*field);
    // The host is copied out before the signal and the wait, since either may let m_reads change
    // and leave `it` invalid.
    const QString host = extraction::learnedHost(it->url);
    Q_EMIT changed();
    if (m_book)
        co_await m_book->forget(host, *field);
}
