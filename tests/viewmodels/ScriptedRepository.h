#pragma once

#include "crm/ProductRepository.h"
#include "viewmodels/product/ProductSaveScreen.h"

#include <QCoroTimer>
#include <QList>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <functional>
#include <stdexcept>

// A repository whose createProduct answers from a script: one result (or
// thrown failure) per call, in order; success with an id once the script
// runs out. Records what it was asked to create.
class ScriptedRepository : public ProductRepository
{
public:
    struct Answer
    {
        nlohmann::ordered_json result;
        QString thrown; // non-empty: throw std::runtime_error(thrown)
    };

    explicit ScriptedRepository(QString kind = QStringLiteral("BackendRepository"))
        : m_kind(std::move(kind))
    { }

    QList<Answer> script;
    QList<nlohmann::ordered_json> created;
    int logouts = 0;
    std::chrono::milliseconds delay { 0 }; // how long each creation takes

    QString kindName() const override { return m_kind; }

    QCoro::Task<nlohmann::ordered_json>
    createProduct(nlohmann::ordered_json typed, ProductAttributes attributes,
                  std::shared_ptr<ProgressIndicator> progress) override
    {
        ProgressScope scope(std::move(progress));
        nlohmann::ordered_json record = typed;
        if (!attributes.isEmpty())
            record["attributes"] = attributesToJson(attributes);
        created.append(record);
        if (delay.count() > 0) {
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(delay);
            co_await timer;
        }
        const Answer answer = script.isEmpty()
            ? Answer { nlohmann::ordered_json(created.size()), {} }
            : script.takeFirst();
        if (!answer.thrown.isEmpty())
            throw std::runtime_error(answer.thrown.toStdString());
        co_return answer.result;
    }

    QCoro::Task<> logout() override
    {
        ++logouts;
        co_return;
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
    void showProgress() override { ++progressShown; }
    void hideProgress() override { ++progressHidden; }
};
