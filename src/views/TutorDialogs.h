#pragma once

#include <functional>

class View;
struct ReportParams;

// The tutor's questions and messages, each opened over the tutor. An answer
// reaches its handler only while the tutor still exists.
class TutorDialogs {
public:
    explicit TutorDialogs(View *tutor) : m_tutor(tutor) {}

    // A yes/no question of the "alerts" key; answered(commit) on its close.
    void ask(const char *key, std::function<void(bool)> answered);
    // A message of the "alerts" key with one button of the "buttons" key.
    void tell(const char *key, const char *button, std::function<void(bool)> closed = {});
    // The error report form; sent() once it closed with the report sent.
    void report(const ReportParams &params, std::function<void()> sent);

    // Whether one of them is open or still closing.
    bool open() const;

private:
    View *m_tutor;
};
