#include "PopUp.h"

PopUp::PopUp(QObject *parent) : QObject(parent) {}

void PopUp::leftScreen() {}
