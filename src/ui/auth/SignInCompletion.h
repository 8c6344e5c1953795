#pragma once

#include "viewmodels/session/FieldSchema.h"
#include "viewmodels/session/SessionViewModel.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class SignInViewModel;

// The steps between a successful sign-in and the main window: consent when
// required, the field schema, analytics, the AI configuration. None of them
// stops the way to the main window. Gives the schema, or nothing when the
// screen went away meanwhile.
QCoro::Task<std::optional<FieldSchema>> completeSignIn(QPointer<QWidget> screen,
                                                       std::shared_ptr<SignInViewModel> signIn,
                                                       SignInPath path, bool crmConfigured,
                                                       bool analyticsChoice);
