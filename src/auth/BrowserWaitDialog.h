#pragma once

#include <QDialog>

// The small modal window shown while the user signs in in the browser. Its
// only action is Cancel (reject), which gives up the attempt.
class BrowserWaitDialog : public QDialog
{
    Q_OBJECT

public:
    explicit BrowserWaitDialog(QWidget *parent = nullptr);
};
