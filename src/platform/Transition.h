#pragma once

#include <QObject>

namespace Transitions {
Q_NAMESPACE
// How a pushed view arrives. Default is the navigator's own slide from the
// side; None shows it at once (the first view).
enum class Transition { None, Default, SlideDown, SlideUp, FlipDown, FlipUp };
Q_ENUM_NS(Transition)
} // namespace Transitions

using Transition = Transitions::Transition;
