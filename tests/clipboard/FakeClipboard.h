#pragma once

#include "clipboard/ClipboardAccess.h"

#include <memory>

// A clipboard whose content the test sets; shared so the test keeps a handle
// after the service took ownership.
class FakeClipboard final : public ClipboardAccess
{
public:
    struct State
    {
        std::optional<QString> text;
        std::optional<QByteArray> image;
        bool failing = false;
        int reads = 0;
    };

    explicit FakeClipboard(std::shared_ptr<State> state)
        : m_state(std::move(state))
    { }

    std::optional<QString> readText() override
    {
        ++m_state->reads;
        if (m_state->failing)
            throw std::runtime_error("clipboard unavailable");
        return m_state->text;
    }
    std::optional<QByteArray> readImage() override { return m_state->image; }
    void setText(const QString &text) override
    {
        m_state->text = text;
        m_state->image.reset();
    }

private:
    std::shared_ptr<State> m_state;
};
