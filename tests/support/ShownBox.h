#pragma once
#include "platform/ui/MessageService.h"
#include <QStringList>
#include <gtest/gtest.h>
#include <source_location>
#include <string>

// The boxes (and choosers) a scripted message service recorded since its last
// clear, read by their place: a test reads one through these, never by
// indexing shown() or prompts() itself. A box that was not shown fails the
// test at the line that reads it, naming how many were shown and what they
// said, and reads as an empty box, so that the test goes on to its next check
// instead of reading past the end of the list (which ends the whole test
// executable).

namespace shown_box_detail {
inline zv::ui::ShownMessage read(const zv::ui::ScriptedMessageService &messages, qsizetype n,
                                 const std::string &which, const std::source_location &where) {
    const QList<zv::ui::ShownMessage> &shown = messages.shown();
    if (n >= 0 && n < shown.size())
        return shown.at(n);
    ADD_FAILURE_AT(where.file_name(), int(where.line()))
        << "reads " << which << ", but "
        << (shown.isEmpty() ? std::string("no box was shown")
                            : std::to_string(shown.size()) + (shown.size() == 1 ? " box was" : " boxes were") +
                                  " shown: " + messages.prompts().join(QStringLiteral(" | ")).toStdString());
    return {};
}
} // namespace shown_box_detail

// The box shown at index n, 0 the first.
inline zv::ui::ShownMessage shownBox(const zv::ui::ScriptedMessageService &messages, qsizetype n,
                                     std::source_location where = std::source_location::current()) {
    return shown_box_detail::read(messages, n, "the box shown at index " + std::to_string(n), where);
}

// The last box shown.
inline zv::ui::ShownMessage lastShownBox(const zv::ui::ScriptedMessageService &messages,
                                         std::source_location where = std::source_location::current()) {
    return shown_box_detail::read(messages, messages.shown().size() - 1, "the last box shown", where);
}
