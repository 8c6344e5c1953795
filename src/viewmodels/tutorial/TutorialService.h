#pragma once

#include <memory>

class Preferences;

// Whether the guided tour was completed (finished or skipped), kept in the
// preference "tutorial_completed".
class TutorialService
{
public:
    explicit TutorialService(std::shared_ptr<Preferences> preferences);

    // False when the preference is absent or cannot be read.
    bool isTutorialCompleted() const;
    // A failure to store is ignored: the tour then simply runs again.
    void markTutorialCompleted();

private:
    std::shared_ptr<Preferences> m_preferences;
};
