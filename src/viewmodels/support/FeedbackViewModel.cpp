/*
 * Holds a rating and an error text, and sends the rating with a comment to the backend. submit()
 * returns false at once unless canSend() holds, so a rating must be chosen first and a second call
 * during a running request sends nothing.
 */
#include "viewmodels/support/FeedbackViewModel.h"

#include "backend/BackendApiClient.h"

#include <QPointer>

FeedbackViewModel::FeedbackViewModel(BackendApiClient *client, QObject *parent)
    : QObject(parent)
    , m_client(client)
{ }

void FeedbackViewModel::setRating(int rating)
{
    rating = std::clamp(rating, 1, maxRating);
    // Choosing the same rating again must still clear an error, so both conditions are needed.
    if (rating == m_rating && m_error.isEmpty())
        return;
    m_rating = rating;
    m_error.clear();
    Q_EMIT changed();
}

void FeedbackViewModel::setError(QString error)
{
    if (m_error == error)
        return;
    m_error = std::move(error);
    Q_EMIT changed();
}

QCoro::Task<bool> FeedbackViewModel::submit(QString comment)
{
    if (!canSend())
        co_return false;
    m_sending = true;
    m_error.clear();
    Q_EMIT changed();
    QPointer<FeedbackViewModel> self(this);
    bool sent = true;
    try {
        co_await m_client->submitFeedback(comment.trimmed(), m_rating);
    } catch (...) {
        sent = false;
    }
    // No member may be touched once the object is gone.
    if (!self)
        co_return sent;
    m_sending = false;
    if (!sent)
        //% "Failed to submit feedback. Please try again."
        m_error = qtTrId("feedback_failed");
    Q_EMIT changed();
    co_return sent;
}
