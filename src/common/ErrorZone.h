#pragma once

#include <QCoroTask>
#include <QString>
#include <exception>
#include <functional>

// The program's error zone: failures nobody caught (exceptions escaping event
// handlers or detached tasks) end here. They are printed as
// "[ErrorReporting] Uncaught error: ..." and handed to the installed handler;
// the program keeps running.
namespace ErrorZone {

using Handler = std::function<void(const QString &error, const QString &stackTrace)>;

void setHandler(Handler handler);
void reportUncaught(std::exception_ptr error);
QString describe(std::exception_ptr error);

} // namespace ErrorZone

// Starts a task that nobody awaits; a failure it raises goes to the error zone.
void launch(QCoro::Task<> task);
