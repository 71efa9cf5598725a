#pragma once

class QWidget;
class TFiller;

// Start page "Title": the stepped diagonal gradient with its emblem and the outlined title over it, built
// into `page`. Returns the gradient, whose first paint is the program's first frame.
TFiller* BuildTitlePage(QWidget* page);
