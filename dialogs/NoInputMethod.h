#pragma once

class QWidget;

// Keeps input methods away from a box that takes half-width digits only: asked whether it
// accepts composed text, the box says no, so every key reaches it as typed and its key filter
// sees it.
void DisableInputMethod(QWidget& box);
