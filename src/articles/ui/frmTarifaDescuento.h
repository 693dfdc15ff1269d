#pragma once

#include "common/DialogoActivable.h"

#include <QString>

class QPushButton;
class QTreeWidget;

// The tariff chooser: the nine sale prices of one article, with IVA included for the till, of which the user
// picks one. The opener creates it, sets `modelo` ("1", the price tariffs; any other value lists nothing),
// `RefArticulo` and, for the till, `PreciosTickets`, runs it modally, reads `Eleccion` and `Resultado2` (the
// price text as listed, which ValSimple reads back; `Resultado1` is the tariff, "PVP 3") and deletes it.
// Choosing "[Ninguno]", the row of an article that does not exist, gives `Eleccion` true and empty results;
// Esc, "&Cancelar" or the close box give `Eleccion` false. The rows are read again at every activation and on F5.
class frmTarifaDescuento : public DialogoActivable
{
    Q_OBJECT
    Q_PROPERTY(QString modelo READ modelo WRITE setModelo)
    Q_PROPERTY(QString RefArticulo READ RefArticulo WRITE setRefArticulo)
    Q_PROPERTY(bool PreciosTickets READ PreciosTickets WRITE setPreciosTickets)
    Q_PROPERTY(bool Eleccion READ Eleccion)
    Q_PROPERTY(QString Resultado1 READ Resultado1)
    Q_PROPERTY(QString Resultado2 READ Resultado2)
public:
    explicit frmTarifaDescuento(QWidget* parent = nullptr);

    QString modelo() const { return modelo_; }
    void setModelo(const QString& v) { modelo_ = v; }
    QString RefArticulo() const { return refArticulo_; }
    void setRefArticulo(const QString& v) { refArticulo_ = v; }
    bool PreciosTickets() const { return preciosTickets_; }
    void setPreciosTickets(bool v) { preciosTickets_ = v; }
    bool Eleccion() const { return eleccion_; }
    QString Resultado1() const { return resultado1_; }
    QString Resultado2() const { return resultado2_; }

    QTreeWidget* lvRegistros = nullptr;
    QPushButton* btnSeleccionar = nullptr;
    QPushButton* btnCancelar = nullptr;

    void CargarLista();

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void Form_Load() override;
    void Form_Activate() override;
    void ConfigurarLista();
    void btnSeleccionar_Click();
    bool tarifas() const;

    QString modelo_;
    QString refArticulo_;
    bool preciosTickets_ = false;
    bool eleccion_ = false;
    QString resultado1_;
    QString resultado2_;
};
