#pragma once

#include <memory>

// What a repository needs from the screen that asked for a save: a modal
// busy indicator that the user cannot dismiss, shown for the duration of the
// call. The screen decides how it looks; tests count the calls.
class ProgressIndicator
{
public:
    virtual ~ProgressIndicator() = default;
    virtual void showProgress() = 0;
    virtual void hideProgress() = 0;
};

// Shows the indicator for its lifetime, so every way out of a call (created,
// failed, thrown) closes it.
class ProgressScope
{
public:
    explicit ProgressScope(std::shared_ptr<ProgressIndicator> indicator)
        : m_indicator(std::move(indicator))
    {
        if (m_indicator)
            m_indicator->showProgress();
    }
    ~ProgressScope()
    {
        if (m_indicator)
            m_indicator->hideProgress();
    }
    ProgressScope(const ProgressScope &) = delete;
    ProgressScope &operator=(const ProgressScope &) = delete;

private:
    std::shared_ptr<ProgressIndicator> m_indicator;
};
