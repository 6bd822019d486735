#pragma once
// TFenster and the measuring tools: the option bar of the dimensioning
// group, the sum field of the adding up, and the dimension dialog.

class QToolBar;
class TFenster;

namespace fenster {

void mess_anschluesse_einrichten(TFenster& f);
void messbefehle_verbinden(TFenster& f);
void messleiste_aufbauen(TFenster& f);
// The dimensioning bar with its controls, which it builds on its first show
// or here: whatever reads them asks here first.
QToolBar* messleiste(TFenster& f);

} // namespace fenster
