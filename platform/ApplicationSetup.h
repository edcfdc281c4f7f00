#pragma once

// Makes the Qt application fit a Japanese desktop whatever the user's own desktop is: Qt's own
// texts (standard buttons, file, printer and colour dialogs) in Japanese, and the icon theme the
// program's toolbar pictures come from. Run once, after the QApplication is made.
void SetUpApplication();
