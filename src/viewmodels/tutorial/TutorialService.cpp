/*
 * Reads and writes one boolean preference so that callers need no error handling: without a store,
 * or when it throws, reading gives false and writing returns as if nothing had happened.
 */
#include "viewmodels/tutorial/TutorialService.h"

#include "storage/Preferences.h"
#include "storage/StorageKeys.h"

TutorialService::TutorialService(std::shared_ptr<Preferences> preferences)
    : m_preferences(std::move(preferences))
{ }

bool TutorialService::isTutorialCompleted() const
{
    if (!m_preferences)
        return false;
    try {
        return m_preferences->boolean(QString(PreferenceKeys::tutorialCompleted)).value_or(false);
    } catch (...) {
        return false;
    }
}

void TutorialService::markTutorialCompleted()
{
    if (!m_preferences)
        return;
    try {
        m_preferences->setBoolean(QString(PreferenceKeys::tutorialCompleted), true);
        m_preferences->sync();
    } catch (...) { }
}
