/*
 * Checks the text of a new ticket and sends it to the backend in a coroutine. submit() lets one
 * request run at a time through m_submitting and turns an exception into the failed flag, while
 * changed() tells listeners to read both flags again. The validators are static and touch no
 * state.
 */
#include "viewmodels/support/CreateTicketViewModel.h"

#include "backend/BackendApiClient.h"

#include <QPointer>

CreateTicketViewModel::CreateTicketViewModel(BackendApiClient *client, QObject *parent)
    : QObject(parent)
    , m_client(client)
{ }

CreateTicketViewModel::SubjectError CreateTicketViewModel::validateSubject(const QString &subject)
{
    const QString trimmed = subject.trimmed();
    if (trimmed.isEmpty())
        return SubjectError::Required;
    // The lower limit counts the trimmed text, the upper one the text as typed: 4 letters followed
    // by 3 spaces are TooShort.
    if (trimmed.size() < subjectMinLength)
        return SubjectError::TooShort;
    if (subject.size() > subjectMaxLength)
        return SubjectError::TooLong;
    return SubjectError::None;
}

CreateTicketViewModel::MessageError CreateTicketViewModel::validateMessage(const QString &message)
{
    const QString trimmed = message.trimmed();
    if (trimmed.isEmpty())
        return MessageError::Required;
    if (trimmed.size() < messageMinLength)
        return MessageError::TooShort;
    return MessageError::None;
}

QCoro::Task<bool> CreateTicketViewModel::submit(TicketCategory category, QString subject,
                                                QString message)
{
    if (m_submitting)
        co_return false;
    m_submitting = true;
    m_failed = false;
    Q_EMIT changed();
    // The view model may be destroyed while the request runs. The pointer then reads null, and the
    // code after the wait must not touch members.
    QPointer<CreateTicketViewModel> self(this);
    bool created = true;
    try {
        co_await m_client->createTicket(TicketCategories::wireString(category), message.trimmed(),
                                        TicketPriorities::wireString(TicketPriority::Medium),
                                        subject.trimmed());
    } catch (...) {
        created = false;
    }
    if (!self)
        co_return created;
    m_submitting = false;
    m_failed = !created;
    Q_EMIT changed();
    co_return created;
}

void CreateTicketViewModel::setFailed(bool failed)
{
    if (m_failed == failed)
        return;
    m_failed = failed;
    Q_EMIT changed();
}
