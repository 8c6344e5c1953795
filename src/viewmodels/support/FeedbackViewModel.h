#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

class BackendApiClient;

// The feedback dialog's rating (0 = none chosen, else 1 to 5), comment and
// submission. Its texts are English only.
class FeedbackViewModel : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxRating = 5;
    static constexpr int maxCommentLength = 2000;

    explicit FeedbackViewModel(BackendApiClient *client, QObject *parent = nullptr);

    int rating() const { return m_rating; }
    bool isSending() const { return m_sending; }
    QString error() const { return m_error; }
    bool canSend() const { return m_rating > 0 && !m_sending; }

    // Chooses the rating and clears any error.
    void setRating(int rating);
    void setError(QString error);
    // Sends the rating with the trimmed comment (left out when empty).
    // True when the backend took it; otherwise the error is set.
    QCoro::Task<bool> submit(QString comment);

Q_SIGNALS:
    void changed();

private:
    BackendApiClient *m_client;
    int m_rating = 0;
    bool m_sending = false;
    QString m_error;
};
