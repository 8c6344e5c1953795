#pragma once

#include "crm/ProductRepository.h"
#include "viewmodels/product/ProductSaveScreen.h"

#include <QCoroTimer>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <functional>
#include <stdexcept>

// A repository whose createProduct answers from a script: one outcome (or
// thrown failure) per call, in order; created with an id once the script
// runs out. Records what it was asked to create.
class ScriptedRepository : public ProductRepository
{
public:
    struct Answer
    {
        SaveOutcome outcome;
        QString thrown; // non-empty: throw std::runtime_error(thrown)
    };

    static Answer createdAs(nlohmann::ordered_json id) { return { CreatedProduct { id, {} }, {} }; }
    static Answer failed(QString reason, SaveFailureKind kind = SaveFailureKind::Rejected)
    {
        return { SaveFailure { kind, std::move(reason), std::nullopt }, {} };
    }
    static Answer expired()
    {
        return failed(QStringLiteral("Not authenticated. Please login first."),
                      SaveFailureKind::SessionExpired);
    }

    explicit ScriptedRepository(QString kind = QStringLiteral("BackendRepository"))
        : m_kind(std::move(kind))
    { }

    QList<Answer> script;
    QList<nlohmann::ordered_json> created;
    int logouts = 0;
    std::chrono::milliseconds delay { 0 }; // how long each creation takes

    QString kindName() const override { return m_kind; }
    // The defaults of a direct Odoo connection when named after it.
    nlohmann::ordered_json newProductDefaults() const override
    {
        if (m_kind == QLatin1String("OdooDirectRepository"))
            return { { "type", "consu" }, { "sale_ok", true }, { "purchase_ok", true } };
        return nlohmann::ordered_json::object();
    }
    bool isBackend() const override { return m_kind == QLatin1String("BackendRepository"); }

    QCoro::Task<SaveOutcome> createProduct(nlohmann::ordered_json typed, Product product,
                                           std::shared_ptr<ProgressIndicator> progress) override
    {
        ProgressScope scope(std::move(progress));
        nlohmann::ordered_json record = typed;
        if (!product.attributes.isEmpty())
            record["attributes"] = attributesToJson(product.attributes);
        created.append(record);
        if (delay.count() > 0) {
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(delay);
            co_await timer;
        }
        const Answer answer = script.isEmpty() ? createdAs(created.size()) : script.takeFirst();
        if (!answer.thrown.isEmpty())
            throw std::runtime_error(answer.thrown.toStdString());
        co_return answer.outcome;
    }

    QCoro::Task<> logout() override
    {
        ++logouts;
        co_return;
    }

    // Duplicate lookups: by reference, the matches `existing` names; none
    // when `existing` is empty; `lookupFails` makes every lookup fail as
    // an unreachable system would, `failingLookups` only those of the
    // references it names, each with its kind. Records what was asked.
    QHash<QString, QString> existing; // reference -> existing product's name
    bool lookupFails = false;
    QHash<QString, DuplicateLookup::FailureKind> failingLookups;
    // How long the lookup of a reference takes (none when not named), and
    // how many lookups have answered.
    QHash<QString, std::chrono::milliseconds> lookupDelays;
    int lookupsAnswered = 0;
    QList<DuplicateQuery> lookups;

    QCoro::Task<DuplicateLookup> findDuplicates(DuplicateQuery query) override
    {
        lookups.append(query);
        if (const auto delay = lookupDelays.constFind(query.reference);
            delay != lookupDelays.cend()) {
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(*delay);
            co_await timer;
        }
        ++lookupsAnswered;
        if (lookupFails)
            co_return DuplicateLookup::failed(DuplicateLookup::FailureKind::Unreachable);
        if (const auto failing = failingLookups.constFind(query.reference);
            failing != failingLookups.cend())
            co_return DuplicateLookup::failed(*failing);
        QList<DuplicateMatch> matches;
        if (existing.contains(query.reference)) {
            DuplicateMatch match;
            match.matched = DuplicateMatch::Field::Reference;
            match.existingId = QStringLiteral("p-") + query.reference;
            match.existingName = existing.value(query.reference);
            match.link = QUrl(QStringLiteral("https://shop.test/admin/") + query.reference);
            matches.append(match);
        }
        co_return DuplicateLookup::found(matches);
    }

private:
    QString m_kind;
};

// Records what the product list showed on its screen.
class RecordingScreen : public ProductSaveScreen
{
public:
    struct Popup
    {
        PopupKind kind;
        QString title;
        QString message;
    };

    bool shown = true;
    QList<Popup> popups;
    QStringList snackBars;
    int progressShown = 0;
    int progressHidden = 0;

    bool isShown() const override { return shown; }
    void showPopup(PopupKind kind, const QString &title, const QString &message) override
    {
        popups.append({ kind, title, message });
    }
    void showSnackBar(const QString &message) override { snackBars.append(message); }
    // Notices with an action: "message|action"; the actions kept to be picked.
    QList<std::function<void()>> snackBarActions;
    void showSnackBarWithAction(const QString &message, const QString &action,
                                std::function<void()> act) override
    {
        snackBars.append(message + u'|' + action);
        snackBarActions.append(std::move(act));
    }
    // Run summaries, also recorded as their popups.
    QList<RunSummary> summaries;
    void showRunSummary(const RunSummary &summary) override
    {
        summaries.append(summary);
        showPopup(summary.kind, summary.title, summary.message);
    }
    // The answers to "Create anyway?" in order; Skip once they run out.
    QList<bool> createAnywayAnswers;
    QStringList questions;
    QCoro::Task<bool> askCreateAnyway(QString title, QString message) override
    {
        questions.append(title + u'|' + message);
        co_return createAnywayAnswers.isEmpty() ? false : createAnywayAnswers.takeFirst();
    }
    void showProgress() override { ++progressShown; }
    void hideProgress() override { ++progressHidden; }
};
