#pragma once
// TFenster and the measuring tools: the option bar of the dimensioning
// group, the sum field of the adding up, and the dimension dialog.

class TFenster;

namespace fenster {

void messbefehle_verbinden(TFenster& f);

} // namespace fenster
