#pragma once

#include "viewmodels/support/SupportTicket.h"

#include <QCoroTask>
#include <QObject>

class BackendApiClient;

// The new-ticket form's rules and its submission.
class CreateTicketViewModel : public QObject
{
    Q_OBJECT

public:
    static constexpr int subjectMinLength = 5;
    static constexpr int subjectMaxLength = 100;
    static constexpr int messageMinLength = 20;
    static constexpr int messageMaxLength = 5000;

    enum class SubjectError { None, Required, TooShort, TooLong };
    enum class MessageError { None, Required, TooShort };

    explicit CreateTicketViewModel(BackendApiClient *client, QObject *parent = nullptr);

    static SubjectError validateSubject(const QString &subject);
    static MessageError validateMessage(const QString &message);

    bool isSubmitting() const { return m_submitting; }
    bool hasFailed() const { return m_failed; }

    // Validates nothing (the dialog does); sends the category, the trimmed
    // message, the priority "medium" and the trimmed subject. True when the
    // backend created the ticket.
    QCoro::Task<bool> submit(TicketCategory category, QString subject, QString message);

    void setFailed(bool failed);

Q_SIGNALS:
    void changed();

private:
    BackendApiClient *m_client;
    bool m_submitting = false;
    bool m_failed = false;
};
