#pragma once

#include "viewmodels/session/FieldSchema.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

// How the user got signed in; decides the consent and analytics steps.
enum class SignInPath {
    signIn, // password or provider sign-in: consent when the backend requires it
    registration, // a new account: the form's analytics choice is the consent
    twoFactor, // after the second factor: no consent dialog, flags left as they are
};

// The steps between a successful sign-in and the main window: consent when
// required, the field schema, analytics, the AI configuration. None of them
// stops the way to the main window. Gives the schema, or nothing when the
// screen went away meanwhile.
QCoro::Task<std::optional<FieldSchema>> completeSignIn(QPointer<QWidget> screen, SignInPath path,
                                                       bool crmConfigured, bool analyticsChoice);
