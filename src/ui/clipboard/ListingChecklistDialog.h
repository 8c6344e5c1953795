#pragma once

#include <QDialog>
#include <memory>

class BusyIndicator;
class ElidedLabel;
class IconView;
class ListingChecklist;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// The products a listing page names, as a checklist: each with its name and
// price where the listing shows them, all ticked at first. Space ticks the
// current row; the buttons choose all or none, read the next page and queue
// the ticked products, which closes the dialog (accepted). It shows the
// checklist's state and forwards the choices; the reading is the checklist's.
class ListingChecklistDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ListingChecklistDialog(std::shared_ptr<ListingChecklist> checklist,
                                    QWidget *parent = nullptr);

    const ListingChecklist &checklist() const { return *m_checklist; }
    QListWidget *list() const { return m_list; }
    QPushButton *queueButton() const { return m_queue; }
    QPushButton *nextPageButton() const { return m_nextPage; }
    QLabel *statusLabel() const { return m_status; }
    // How many products the last queueing handed to the fetch queue.
    int queuedCount() const { return m_queued; }

private:
    void showState();
    void showItems();
    QString statusText() const;
    void onItemChanged(QListWidgetItem *item);
    void queueChosen();

    std::shared_ptr<ListingChecklist> m_checklist;
    ElidedLabel *m_address;
    BusyIndicator *m_busy;
    IconView *m_warning;
    QLabel *m_status;
    QListWidget *m_list;
    QWidget *m_filler;
    QPushButton *m_all;
    QPushButton *m_none;
    QPushButton *m_nextPage;
    QPushButton *m_queue;
    QPushButton *m_cancel;
    int m_queued = 0;
    bool m_filling = false;
};

// What a listing's failure reads as.
QString listingFailureText(const ListingChecklist &checklist);
