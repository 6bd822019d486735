#pragma once
// The named views in the window: the entries of "Ansicht auf&rufen", the
// tab bar "ansichtencontrol" under the horizontal scroll bar, "Ansicht
// &definieren...", "Ansichten sortieren..." and "Ansichten dru&cken...".

class TFenster;

namespace fenster {

// The tab bar in "Ansichtenpanel"; before the hooks, which look for it.
void ansichtenreiter_aufbauen(TFenster& f);
void ansichten_anschluesse_einrichten(TFenster& f);
void ansichtenbefehle_verbinden(TFenster& f);
// Tabs, menu entries, the tab panel and "Ansichten dru&cken..." from the descriptions.
void ansichtenmenue_aktualisieren(TFenster& f);

} // namespace fenster
