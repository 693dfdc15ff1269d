/*
 * Plays a print system with one installed printer, so that a print job breaks off at a known text
 * without any device. Each printer opened counts its texts from zero, but all of them write to the
 * one flag given to the system, which is set when a document is dropped and is not cleared here.
 * The flag belongs to the test: it must not be null and must outlive the printers.
 */
#pragma once

#include "platform/Error.h"
#include "platform/print/Printer.h"
#include "platform/print/Printers.h"

#include <memory>

// A printer of the system that fails at its n-th text with error 482, as a printer out of paper would, and notes
// whether its document was dropped. Its paper is A4, all printable.
class ImpresoraQueFalla final : public print::Printer
{
public:
    ImpresoraQueFalla(print::PrinterInfo info, int falloEn, bool* anulado)
        : info_(std::move(info)), falloEn_(falloEn), anulado_(anulado)
    {
    }
    // Called here because virtual calls made from the base destructor would no longer reach the
    // overrides of this class.
    ~ImpresoraQueFalla() override { terminarAlDestruir(); }
    QString DeviceName() const override { return info_.DeviceName; }
    QString Port() const override { return info_.Port; }
    QStringList Fonts() const override { return {"Courier New"}; }

protected:
    QSizeF papelCm() const override { return {21, 29.7}; }
    QSizeF imprimibleCm() const override { return {21, 29.7}; }
    void cambiarPapel(const QSizeF&) override {}
    void iniciarDocumento() override {}
    void iniciarPagina() override {}
    void dibujarTexto(const QPointF&, const print::Fuente&, const QColor&, const QString&) override
    {
        // With falloEn_ at 5, four texts pass and the fifth throws; a sixth would pass again, as
        // only equality fails.
        if (++textos_ == falloEn_)
            throw ErrorJurn(482, "La impresora no responde.");
    }
    void dibujarTrazo(const QPointF&, const QPointF&, print::Trazo, const QColor&, double) override {}
    void dibujarImagen(const QImage&, const QRectF&) override {}
    void terminarDocumento() override {}
    void anularDocumento() override { *anulado_ = true; }

private:
    print::PrinterInfo info_;
    int falloEn_;
    int textos_ = 0;
    bool* anulado_;
};

// One installed printer, an ImpresoraQueFalla.
class SistemaQueFalla final : public print::PrinterSystem
{
public:
    SistemaQueFalla(bool* anulado, int falloEn = 5, print::PrinterInfo info = {"Tiquetera", "USB001"})
        : anulado_(anulado), falloEn_(falloEn), info_(std::move(info))
    {
    }
    QList<print::PrinterInfo> Installed() const override { return {info_}; }
    int DefaultIndex() const override { return 0; }
    std::unique_ptr<print::Printer> Open(int) override
    {
        return std::make_unique<ImpresoraQueFalla>(info_, falloEn_, anulado_);
    }

private:
    bool* anulado_;
    int falloEn_;
    print::PrinterInfo info_;
};
