#pragma once

#include <QString>

// The longest values the back-end takes of what the learner types. It
// refuses anything longer, which no retry can mend, so the inputs take no
// more. Lengths count UTF-16 code units, as the server counts a string's
// length (and as QString does).
namespace BackendLimits {
constexpr int email = 254;
constexpr int userName = 100;
constexpr int password = 200;
constexpr int reportMessage = 2000;

// The text cut to at most max units, never through a surrogate pair.
inline QString clipped(const QString &text, int max)
{
    if (text.size() <= max)
        return text;
    int end = max;
    if (end > 0 && text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end);
}
} // namespace BackendLimits
