/*
 * Builds the layout picker for CAD import and passes its button clicks and layout changes on to
 * functions the caller assigns. The layout box stays hidden and the text button disabled until
 * layouts_auflisten() is called. The handlers look the functions up on each click, so they may be
 * set after construction, and an unset one is skipped.
 */
#include "files/forms/cad_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TDWG2007Dialog::TDWG2007Dialog(QWidget* eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("DWG2007Dialog"));
    setWindowTitle(QStringLiteral("DWG/DXF-Importieren"));
    setModal(true);
    label1_ = new QLabel(QStringLiteral("Die gewählte Datei enthält mehrere Blätter."), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label2_ = new QLabel(QStringLiteral("Bitte wählen Sie das Blatt, das importiert werden soll:"), this);
    label2_->setObjectName(QStringLiteral("Label2"));
    layouts_ = new QComboBox(this);
    layouts_->setObjectName(QStringLiteral("cbLayouts"));
    layouts_->setVisible(false);
    ok_ = new QPushButton(QStringLiteral("Ok"), this);
    ok_->setObjectName(QStringLiteral("Button2"));
    ok_->setDefault(true);
    oeffnen_ = new QPushButton(QStringLiteral("Open CAD..."), this);
    oeffnen_->setObjectName(QStringLiteral("Button1"));
    speichern_ = new QPushButton(QStringLiteral("Save as text..."), this);
    speichern_->setObjectName(QStringLiteral("btnSaveAsTxt"));
    speichern_->setEnabled(false);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(oeffnen_);
    knoepfe->addWidget(speichern_);
    knoepfe->addStretch();
    knoepfe->addWidget(ok_);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(label1_);
    spalte->addWidget(label2_);
    spalte->addWidget(layouts_);
    spalte->addLayout(knoepfe);

    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(oeffnen_, &QPushButton::clicked, this, [this] {
        if (cad_oeffnen) cad_oeffnen();
    });
    connect(speichern_, &QPushButton::clicked, this, [this] {
        if (als_text_speichern) als_text_speichern();
    });
    // The index is -1 when the box holds no entry; that is not reported as a choice.
    connect(layouts_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0 && layoutwechsel) layoutwechsel(i);
    });
}

void TDWG2007Dialog::layouts_auflisten(const QStringList& namen, int gewaehlt)
{
    speichern_->setEnabled(true);
    layouts_->setVisible(true);
    // Filling the box would otherwise fire layoutwechsel for intermediate entries. The preselected
    // layout is therefore not announced either: the caller already knows it.
    const QSignalBlocker still(layouts_);
    layouts_->clear();
    layouts_->addItems(namen);
    // An index outside the list falls back to the first entry, e.g. 5 with three names gives 0.
    layouts_->setCurrentIndex(gewaehlt >= 0 && gewaehlt < namen.size() ? gewaehlt : 0);
}

// An empty box reports -1, which becomes 0 here, so callers get no negative index.
int TDWG2007Dialog::gewaehltes_layout() const { return std::max(0, layouts_->currentIndex()); }

void TDWG2007Dialog::nur_auswahl()
{
    oeffnen_->setVisible(false);
    speichern_->setVisible(false);
}
