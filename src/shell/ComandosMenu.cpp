/*
 * Builds the application's main menu and toolbar as plain data: one flat list of items, each
 * naming its parent by control name, and one list of buttons that point back to menu items by the
 * same names. Small builder functions fill the items, `construir` calls them in menu order, and
 * the public functions hand out the finished tables or look up one entry. The tables are made on
 * first use and then stay unchanged, so references and pointers into them remain valid while the
 * program runs. Control names, form classes and member names are plain strings, so the compiler
 * can't detect a misspelt one.
 */
#include "shell/ComandosMenu.h"

#include <QHash>

namespace shell {

namespace {

using Miembros = std::vector<std::pair<QString, QVariant>>;

// A heading that opens a submenu. An empty `padre` puts it on the menu bar; otherwise it hangs
// from the item whose `control` equals `padre`. The action is set to Ninguna explicitly, because
// choosing a heading runs nothing by itself.
ItemMenu menu(const QString& control, const QString& padre, const QString& titulo)
{
    ItemMenu i;
    i.control = control;
    i.padre = padre;
    i.tipo = TipoItem::Menu;
    i.titulo = titulo;
    i.accion = Accion::Ninguna;
    return i;
}

// Separators carry a control name too, although they have no caption: `ControlesEmpresa` refers to
// two of them by name, and `BuscarItem` indexes them like the rest.
ItemMenu separador(const QString& control, const QString& padre)
{
    ItemMenu i;
    i.control = control;
    i.padre = padre;
    i.tipo = TipoItem::Separador;
    i.accion = Accion::Ninguna;
    return i;
}

// The base of the items that open a form. `tipo` and `accion` are not touched, so these items rely
// on the defaults in the `ItemMenu` declaration; changing those defaults changes every item built
// here. `miembros` are name and value pairs kept in the order given, and `contexto` stays 0 for
// items without a help context.
ItemMenu ventana(const QString& control, const QString& padre, const QString& titulo, const QString& clase,
                 Miembros miembros = {}, int contexto = 0)
{
    ItemMenu i;
    i.control = control;
    i.padre = padre;
    i.titulo = titulo;
    i.clase = clase;
    i.miembros = std::move(miembros);
    i.contextoAyuda = contexto;
    return i;
}

// An item driven by an `Accion` value. `clase` is optional: some actions also name a form
// (mnuEmpSeleccion with frmSeleccionEmpresa), others, such as Salir or Reparar, leave it empty. No
// members are set here.
ItemMenu accion(const QString& control, const QString& padre, const QString& titulo, Accion a,
                const QString& clase = QString())
{
    ItemMenu i;
    i.control = control;
    i.padre = padre;
    i.titulo = titulo;
    i.accion = a;
    i.clase = clase;
    return i;
}

// Takes the item by value and returns the changed copy, so it can wrap any builder and be nested
// with `modal`, in either order, since each changes a different field.
ItemMenu sinReloj(ItemMenu i)
{
    i.relojArena = false;
    return i;
}

// Like `sinReloj`, a wrapper around a finished item: it sets one flag and keeps the rest,
// including the class, members and action chosen by the inner builder.
ItemMenu modal(ItemMenu i)
{
    i.modal = true;
    return i;
}

// A listing of a table, with the document kind of its lines when it is a header table.
ItemMenu listado(const QString& control, const QString& padre, const QString& titulo, const QString& tabla,
                 const QString& tabla2 = QString())
{
    // `tabla` goes in first and is present in every listing; the later members depend on the
    // caller.
    Miembros m{{QStringLiteral("tabla"), tabla}};
    // Without a second table the member is left out altogether rather than passed as an empty
    // text. Articulos therefore yields one member, while Cabecera Tickets de Venta with Tickets de
    // Venta yields two.
    if (!tabla2.isEmpty())
        m.emplace_back(QStringLiteral("tabla2"), tabla2);
    // `m` is moved, not copied, and is not used again after this call.
    return ventana(control, padre, titulo, QStringLiteral("frmListados"), std::move(m));
}

// A numbered report: `tabla`, `tabla2` for the documents and the report code, set in that order.
ItemMenu informe(const QString& control, const QString& padre, const QString& titulo, const QString& tabla,
                 const QString& tabla2, int modelo)
{
    // Reuses `listado`, so a report opens the same frmListados form as a plain listing; the extra
    // `modelo` member is what distinguishes them.
    ItemMenu i = listado(control, padre, titulo, tabla, tabla2);
    // The code is stored as a 16-bit integer inside the QVariant, not as an int, so a reader that
    // checks the stored type sees the narrow one. Codes must stay within 32767, or the cast
    // changes them. For art, {} and 8101 the members end up as `tabla` = Articulos, `modelo` =
    // 8101.
    i.miembros.emplace_back(QStringLiteral("modelo"), QVariant::fromValue<int16_t>(static_cast<int16_t>(modelo)));
    return i;
}

// Serves sales and purchases alike, despite its name: `tipo` is "Ventas" or "Compras" and the form
// is the same.
ItemMenu seleccionVentas(const QString& control, const QString& padre, const QString& titulo, const QString& tipo,
                         bool porFamilia)
{
    // Here `modelo` is a text, "Familia", while in `informe` it is a 16-bit number: the type
    // behind that member name depends on the form. For a selection by article the member is
    // absent, not empty.
    Miembros m{{QStringLiteral("tipo"), tipo}};
    if (porFamilia)
        m.emplace_back(QStringLiteral("modelo"), QStringLiteral("Familia"));
    return ventana(control, padre, titulo, QStringLiteral("frmSeleccionVentas"), std::move(m));
}

// Opens a form that is shared by several document kinds; NombreDocumento tells it which one to
// work on. frmDocVentas, for instance, gets Presupuestos de Venta from one item and Albaranes de
// Venta from another.
ItemMenu documento(const QString& control, const QString& padre, const QString& titulo, const QString& clase,
                   const QString& nombreDocumento, int contexto = 0)
{
    return ventana(control, padre, titulo, clase, {{QStringLiteral("NombreDocumento"), nombreDocumento}}, contexto);
}

// Lists the items in depth-first order: each heading is added before its children, so a single
// pass over the result always finds the parent already met. Siblings follow one another as
// written. When adding a submenu, keep its heading ahead of its entries, and give every item a
// control name of its own, because `BuscarItem` keeps just one item per name.
std::vector<ItemMenu> construir()
{
    // Control names of the ten menu bar headings. Each is used twice, as the `control` of the
    // heading and as the `padre` of its children, so one constant keeps both sides equal.
    const QString E = QStringLiteral("mnuEmpresa");
    const QString F = QStringLiteral("mnuFichero");
    const QString V = QStringLiteral("mnuVentas");
    const QString C = QStringLiteral("mnuCompras");
    const QString T = QStringLiteral("mnuTesoreria");
    const QString L = QStringLiteral("mnuListados");
    const QString I = QStringLiteral("mnuInformes");
    const QString U = QStringLiteral("mnuUtilidades");
    const QString W = QStringLiteral("mnuVentana");
    const QString A = QStringLiteral("mnuAyuda");
    // Table and document names used more than once below. They are passed to the forms as text and
    // have to match the names in the schema letter for letter, as with "Cabecera Tickets de
    // Venta", which is the name the ticket header table is defined with.
    const QString art = QStringLiteral("Articulos");
    const QString cli = QStringLiteral("Clientes");
    const QString pro = QStringLiteral("Proveedores");
    const QString dep = QStringLiteral("Dependientes");
    const QString cabTic = QStringLiteral("Cabecera Tickets de Venta");
    const QString tic = QStringLiteral("Tickets de Venta");
    const QString cabFv = QStringLiteral("Cabecera Facturas de Venta");
    const QString fv = QStringLiteral("Facturas de Venta");
    const QString cabFc = QStringLiteral("Cabecera Facturas de Compra");
    const QString fc = QStringLiteral("Facturas de Compra");
    const QString recibos = QStringLiteral("Recibos de Clientes");
    const QString pagosPro = QStringLiteral("Pagos a Proveedores");

    // Filled only through `add`, which holds a reference to it; the lambda must not outlive this
    // function.
    std::vector<ItemMenu> t;
    // Takes the item by value and moves it into the vector, so temporaries from the builders are
    // not copied again.
    auto add = [&t](ItemMenu i) { t.push_back(std::move(i)); };

    // Empresa
    add(menu(E, {}, QStringLiteral("&Empresa")));
    // An action and a form class together: the action SeleccionEmpresa is what sets this entry
    // apart from mnuEmpEliminar below, which names the same form. In the captions, the ampersand
    // marks the access key; within one menu, each key is used once, which is why it is not always
    // the first letter (Se&lección, because S belongs to Salir).
    add(modal(accion(QStringLiteral("mnuEmpSeleccion"), E, QStringLiteral("Se&lección de Empresa"),
                     Accion::SeleccionEmpresa, QStringLiteral("frmSeleccionEmpresa"))));
    add(ventana(QStringLiteral("mnuFicEmpresas"), E, QStringLiteral("Datos &Empresa"), QStringLiteral("frmEmpresas")));
    // Names the same form as Datos Empresa, frmEmpresas; the action CrearEmpresa makes the
    // difference, so the class alone does not identify the command.
    add(accion(QStringLiteral("mnuEmpCrearNueva"), E, QStringLiteral("Crear &Nueva Empresa"), Accion::CrearEmpresa,
               QStringLiteral("frmEmpresas")));
    {
        // The selection form is reused for deleting: `modelo` = 1, stored as a 16-bit integer as
        // in `informe`, is the only member passed. There is no special action, so this goes the
        // way of an ordinary window item.
        ItemMenu i = modal(ventana(QStringLiteral("mnuEmpEliminar"), E, QStringLiteral("Eli&minar Empresa"),
                                   QStringLiteral("frmSeleccionEmpresa"),
                                   {{QStringLiteral("modelo"), QVariant::fromValue<int16_t>(1)}}));
        add(i);
    }
    add(separador(QStringLiteral("mnuEmpSepara1"), E));
    add(modal(accion(QStringLiteral("mnuFicCopiasSeguridad"), E, QStringLiteral("&Copias de Seguridad"),
                     Accion::CopiasSeguridad, QStringLiteral("frmCopiaSeguridad"))));
    add(separador(QStringLiteral("mnuEmpSepara2"), E));
    {
        // Salir needs a shortcut, which no builder takes as a parameter, so the item is completed
        // by hand. The toolbar text "Salir (Ctrl+S)" repeats this shortcut; change both together.
        ItemMenu i = accion(QStringLiteral("mnuFicSalir"), E, QStringLiteral("&Salir"), Accion::Salir);
        i.atajo = QStringLiteral("Ctrl+S");
        i.relojArena = false;
        add(i);
    }

    // Fichero
    add(menu(F, {}, QStringLiteral("&Fichero")));
    // The master files need nothing but their form class: each has a form of its own, so no member
    // has to tell the form what to show.
    add(ventana(QStringLiteral("mnuFicArticulos"), F, QStringLiteral("&Artículos"), QStringLiteral("frmArticulos")));
    add(ventana(QStringLiteral("mnuFicClientes"), F, QStringLiteral("&Clientes"), QStringLiteral("frmClientes")));
    add(ventana(QStringLiteral("mnuFicProveedores"), F, QStringLiteral("&Proveedores"),
                QStringLiteral("frmProveedores")));
    add(ventana(QStringLiteral("mnuFicDependientes"), F, QStringLiteral("&Dependientes"),
                QStringLiteral("frmDependientes")));
    add(separador(QStringLiteral("mnuFicSepara2"), F));
    add(ventana(QStringLiteral("mnuFicFamilias"), F, QStringLiteral("&Familias de Artículos"),
                QStringLiteral("frmFamilias")));
    // The access key is o, because F is already taken by Familias in this menu.
    add(ventana(QStringLiteral("mnuFicFormasPago"), F, QStringLiteral("F&ormas de Pago"),
                QStringLiteral("frmFormasPago")));
    add(ventana(QStringLiteral("mnuFicTiposImpuestos"), F, QStringLiteral("&Tipos de Impuestos"),
                QStringLiteral("frmTiposImpuestos")));

    // Ventas
    add(menu(V, {}, QStringLiteral("&Ventas")));
    {
        // Built as a document, then given its own action. The class frmTicketVentas and the
        // document name stay in the item, so code that handles Accion::Tickets can still read them
        // from it.
        ItemMenu i = documento(QStringLiteral("mnuVenTickets"), V, QStringLiteral("&Tickets"),
                               QStringLiteral("frmTicketVentas"), tic);
        i.accion = Accion::Tickets;
        add(i);
    }
    // 4001 is the help context of this entry. Quotes and delivery notes share one form, and so
    // differ here in document name and help context only.
    add(documento(QStringLiteral("mnuVenPresupuestos"), V, QStringLiteral("&Presupuestos"),
                  QStringLiteral("frmDocVentas"), QStringLiteral("Presupuestos de Venta"), 4001));
    add(documento(QStringLiteral("mnuVenAlbaranes"), V, QStringLiteral("&Albaranes"), QStringLiteral("frmDocVentas"),
                  QStringLiteral("Albaranes de Venta"), 4004));
    add(separador(QStringLiteral("mnuVenSepara1"), V));
    add(documento(QStringLiteral("mnuVenFacturas"), V, QStringLiteral("&Facturas de Venta"),
                  QStringLiteral("frmFacVentas"), fv));
    // Gets no NombreDocumento, unlike its neighbour Facturar un cliente, which passes Facturas de
    // Venta.
    add(sinReloj(ventana(QStringLiteral("mnuVenFacTicket"), V, QStringLiteral("Facturar un Tic&ket"),
                         QStringLiteral("frmFacturarTicket"))));
    add(documento(QStringLiteral("mnuVenFacCliente"), V, QStringLiteral("Facturar un &cliente"),
                  QStringLiteral("frmFacturarCliente"), fv));

    // Compras
    add(menu(C, {}, QStringLiteral("&Compras")));
    add(documento(QStringLiteral("mnuComPedidos"), C, QStringLiteral("&Pedidos a Proveedores"),
                  QStringLiteral("frmDocCompras"), QStringLiteral("Pedidos a Proveedores"), 5001));
    add(documento(QStringLiteral("mnuComAlbaranes"), C, QStringLiteral("&Albaranes de Compra"),
                  QStringLiteral("frmDocCompras"), QStringLiteral("Albaranes de Compra"), 5002));
    add(separador(QStringLiteral("mnuComSepara1"), C));
    add(documento(QStringLiteral("mnuComFacturas"), C, QStringLiteral("&Facturas de Compra"),
                  QStringLiteral("frmFacCompras"), fc));
    // Names Facturas de Compra, not Albaranes: the document passed is the invoice, as with
    // Facturar un cliente on the sales side.
    add(documento(QStringLiteral("mnuComRegistrar"), C, QStringLiteral("&Registrar Albaranes de Compra"),
                  QStringLiteral("frmFacturarProveedor"), fc));

    // Tesorería
    add(menu(T, {}, QStringLiteral("&Tesorería")));
    // frmRecibosPagos serves three entries of this menu (customer receipts, payments to suppliers,
    // payments to sales staff) and frmIngresosGastos two, told apart by the document name. The
    // prefix mnuFic in these control names does not give their place: `padre` does, and it is
    // mnuTesoreria.
    add(documento(QStringLiteral("mnuFicRecibos"), T, QStringLiteral("&Recibos de Clientes"),
                  QStringLiteral("frmRecibosPagos"), recibos, 6002));
    add(documento(QStringLiteral("mnuFicIngresos"), T, QStringLiteral("&Ingresos"), QStringLiteral("frmIngresosGastos"),
                  QStringLiteral("Ingresos"), 6003));
    add(separador(QStringLiteral("mnuTesSepara2"), T));
    add(documento(QStringLiteral("mnuFicPagosProveedores"), T, QStringLiteral("&Pagos a Proveedores"),
                  QStringLiteral("frmRecibosPagos"), pagosPro, 6005));
    add(documento(QStringLiteral("mnuFicPagosDependientes"), T, QStringLiteral("Pagos a &Dependientes"),
                  QStringLiteral("frmRecibosPagos"), QStringLiteral("Pagos a Dependientes"), 6007));
    add(documento(QStringLiteral("mnuFicGastos"), T, QStringLiteral("&Gastos"), QStringLiteral("frmIngresosGastos"),
                  QStringLiteral("Gastos"), 6008));

    // Listados
    add(menu(L, {}, QStringLiteral("&Listados")));
    // Second level headings are declared just before use. The heading itself hangs from
    // mnuListados, and its entries hang from the heading.
    const QString LF = QStringLiteral("mnuLisFicheros");
    add(menu(LF, L, QStringLiteral("&Ficheros")));
    add(listado(QStringLiteral("mnuLisArticulos"), LF, QStringLiteral("&Artículos"), art));
    add(listado(QStringLiteral("mnuLisClientes"), LF, QStringLiteral("&Clientes"), cli));
    add(listado(QStringLiteral("mnuLisProveedores"), LF, QStringLiteral("&Proveedores"), pro));
    add(listado(QStringLiteral("mnuLisDependientes"), LF, QStringLiteral("&Dependientes"), dep));
    // This separator lies inside the Ficheros submenu, whereas mnuLisSepara2 further down has
    // mnuListados as its parent and so divides the submenus themselves.
    add(separador(QStringLiteral("mnuLisSepara1"), LF));
    add(listado(QStringLiteral("mnuLisFamilias"), LF, QStringLiteral("&Familias de Artículos"),
                QStringLiteral("Familias")));
    // The listing members are plain table names; these three tables are named in full here because
    // the shared constants above do not cover them.
    add(listado(QStringLiteral("mnuLisFormasPago"), LF, QStringLiteral("F&ormas de Pago"),
                QStringLiteral("Formas de Pago")));
    add(listado(QStringLiteral("mnuLisTiposImpuestos"), LF, QStringLiteral("&Tipos de Impuestos"),
                QStringLiteral("Tipos de Impuestos")));
    add(separador(QStringLiteral("mnuLisSepara2"), L));
    const QString LV = QStringLiteral("mnuLisVentas");
    add(menu(LV, L, QStringLiteral("&Ventas")));
    // Documents are listed with two tables: the header as `tabla` and the lines as `tabla2`. The
    // order of the last two arguments matters, as both are text and a swap would compile.
    add(listado(QStringLiteral("mnuLisVenTickets"), LV, QStringLiteral("&Tickets"), cabTic, tic));
    add(listado(QStringLiteral("mnuLisPresupuestos"), LV, QStringLiteral("&Presupuestos"),
                QStringLiteral("Cabecera Presupuestos de Venta"), QStringLiteral("Presupuestos de Venta")));
    add(listado(QStringLiteral("mnuLisAlbaranesVenta"), LV, QStringLiteral("&Albaranes"),
                QStringLiteral("Cabecera Albaranes de Venta"), QStringLiteral("Albaranes de Venta")));
    add(listado(QStringLiteral("mnuLisFacturasVenta"), LV, QStringLiteral("&Facturas"), cabFv, fv));
    add(separador(QStringLiteral("mnuLisSepara4"), L));
    const QString LC = QStringLiteral("mnuLisCompras");
    add(menu(LC, L, QStringLiteral("&Compras")));
    add(listado(QStringLiteral("mnuLisPedidosProveedores"), LC, QStringLiteral("&Pedidos a Proveedores"),
                QStringLiteral("Cabecera Pedidos a Proveedores"), QStringLiteral("Pedidos a Proveedores")));
    add(listado(QStringLiteral("mnuLisAlbaranesCompra"), LC, QStringLiteral("&Albaranes"),
                QStringLiteral("Cabecera Albaranes de Compra"), QStringLiteral("Albaranes de Compra")));
    add(listado(QStringLiteral("mnuLisFacturasCompra"), LC, QStringLiteral("&Facturas"), cabFc, fc));
    add(separador(QStringLiteral("mnuLisSepara5"), L));
    const QString LT = QStringLiteral("mnuLisTesoreria");
    add(menu(LT, L, QStringLiteral("&Tesorería")));
    // The treasury tables have no separate lines, so just one name is passed and `tabla2` is not
    // set.
    add(listado(QStringLiteral("mnuLisRecibos"), LT, QStringLiteral("&Recibos de Clientes"), recibos));
    add(listado(QStringLiteral("mnuLisIngresos"), LT, QStringLiteral("&Ingresos"), QStringLiteral("Ingresos")));
    add(listado(QStringLiteral("mnuLisPagosProveedores"), LT, QStringLiteral("&Pagos a Proveedores"), pagosPro));
    add(listado(QStringLiteral("mnuLisPagosDependientes"), LT, QStringLiteral("Pagos a &Dependientes"),
                QStringLiteral("Pagos a Dependientes")));
    add(listado(QStringLiteral("mnuLisGastos"), LT, QStringLiteral("&Gastos"), QStringLiteral("Gastos")));
    add(separador(QStringLiteral("mnuLisSepara6"), L));
    const QString LE = QStringLiteral("mnuLisEtiquetas");
    add(menu(LE, L, QStringLiteral("&Etiquetas")));
    // Article labels have a form of their own; the labels of customers, suppliers and sales staff
    // share frmEtiquetas and are chosen by `tabla`.
    add(sinReloj(ventana(QStringLiteral("mnuLisEtiArticulos"), LE, QStringLiteral("&Artículos"),
                         QStringLiteral("frmEtiquetasArticulos"), {{QStringLiteral("tabla"), art}})));
    add(sinReloj(ventana(QStringLiteral("mnuLisEtiClientes"), LE, QStringLiteral("&Clientes"),
                         QStringLiteral("frmEtiquetas"), {{QStringLiteral("tabla"), cli}})));
    add(sinReloj(ventana(QStringLiteral("mnuLisEtiProveedores"), LE, QStringLiteral("&Proveedores"),
                         QStringLiteral("frmEtiquetas"), {{QStringLiteral("tabla"), pro}})));
    add(sinReloj(ventana(QStringLiteral("mnuLisEtiDependientes"), LE, QStringLiteral("&Dependientes"),
                         QStringLiteral("frmEtiquetas"), {{QStringLiteral("tabla"), dep}})));
    // "Solo" travels in the same `tabla` member as the real table names, for labels with text
    // only. It is a marker for frmEtiquetas and must not be replaced by a table name.
    add(sinReloj(ventana(QStringLiteral("mnuLisEtiSolo"), LE, QStringLiteral("&Solo Texto"),
                         QStringLiteral("frmEtiquetas"), {{QStringLiteral("tabla"), QStringLiteral("Solo")}})));

    // Informes
    add(menu(I, {}, QStringLiteral("&Informes")));
    // The cash close opens its own form with no members, unlike the numbered reports that follow,
    // which all go through frmListados.
    add(ventana(QStringLiteral("mnuInfCierreCaja"), I, QStringLiteral("&Cierre de Caja"),
                QStringLiteral("frmCierreCaja")));
    add(separador(QStringLiteral("mnuInfSepara0"), I));
    // The stock reports all read Articulos and differ only in their code. The codes do not follow
    // the order of the menu (8111 stands between 8104 and 8105), so an entry can be moved without
    // renumbering it.
    const QString IA = QStringLiteral("mnuInfAlmacen");
    add(menu(IA, I, QStringLiteral("&Almacen")));
    add(informe(QStringLiteral("mnuInfAlmInventario1"), IA, QStringLiteral("Inventario valorado por coste promedio"),
                art, {}, 8101));
    add(informe(QStringLiteral("mnuInfAlmInventario2"), IA,
                QStringLiteral("Inventario valorado por último precio coste"), art, {}, 8102));
    add(informe(QStringLiteral("mnuInfAlmUbicacion"), IA, QStringLiteral("Ubicación de Artículos"), art, {}, 8103));
    add(informe(QStringLiteral("mnuInfAlmTarifas"), IA, QStringLiteral("Tarifas de Precios"), art, {}, 8104));
    add(informe(QStringLiteral("mnuInfAlmPreciosTPV"), IA, QStringLiteral("Precios TPV"), art, {}, 8111));
    add(informe(QStringLiteral("mnuInfAlmBajoMinimo1"), IA, QStringLiteral("Artículos bajo mínimo por Familia"), art,
                {}, 8105));
    add(informe(QStringLiteral("mnuInfAlmBajoMinimo2"), IA, QStringLiteral("Artículos bajo mínimo por Proveedor"), art,
                {}, 8106));
    add(separador(QStringLiteral("mnuLisInformesSepara0"), I));
    const QString IT = QStringLiteral("mnuInfTickets");
    add(menu(IT, I, QStringLiteral("&Tickets")));
    add(informe(QStringLiteral("mnuInfTicketsFormaPago"), IT, QStringLiteral("Tickets en &Efectivo"), cabTic, tic,
                8801));
    add(informe(QStringLiteral("mnuInfTicketsTarjeta"), IT, QStringLiteral("Tickets de &Tarjeta"), cabTic, tic, 8804));
    add(informe(QStringLiteral("mnuInfTicketsDependiente"), IT, QStringLiteral("Tickets por &Dependiente"), cabTic, tic,
                8802));
    add(informe(QStringLiteral("mnuInfClientesTickets"), IT, QStringLiteral("Tickets de &Clientes"), cabTic, tic,
                8207));
    // Placed among the ticket reports but based on Dependientes, with no line table. The code
    // belongs to the report and not to the submenu: the neighbours use 88xx, this one 8402 and the
    // customers' tickets 8207.
    add(informe(QStringLiteral("mnuInfSituacionDependientes"), IT, QStringLiteral("&Situación de Dependientes"), dep,
                {}, 8402));
    // The history of cash closes is read from the sales invoices and their lines, not from the
    // tickets, so it takes cabFv and fv.
    add(informe(QStringLiteral("mnuInfTicketsCierres"), IT, QStringLiteral("&Histórico de Cierres de Caja"), cabFv, fv,
                8805));
    add(separador(QStringLiteral("mnuInfSepara6"), I));
    const QString IC = QStringLiteral("mnuInfClientes");
    // The access key is e, as C is used by Cierre de Caja in the same menu; Compras and
    // Proveedores further down avoid their first letter in the same way or to keep clear of each
    // other.
    add(menu(IC, I, QStringLiteral("Cli&entes")));
    add(informe(QStringLiteral("mnuInfClientesDeudores"), IC, QStringLiteral("Clientes Deudores"), cli, {}, 8201));
    add(informe(QStringLiteral("mnuInfGrandesClientes"), IC, QStringLiteral("Grandes Clientes"), cli, {}, 8203));
    add(informe(QStringLiteral("mnuInfTarifasClientes"), IC, QStringLiteral("Tarifas de Clientes"), cli, {}, 8204));
    add(informe(QStringLiteral("mnuInfClientesPago"), IC, QStringLiteral("Clientes por Forma de Pago"), cli, {}, 8205));
    add(separador(QStringLiteral("mnuInfSepara1"), I));
    const QString IP = QStringLiteral("mnuInfProveedores");
    add(menu(IP, I, QStringLiteral("Pr&oveedores")));
    add(informe(QStringLiteral("mnuInfAcreedores"), IP, QStringLiteral("Proveedores Acreedores"), pro, {}, 8301));
    add(informe(QStringLiteral("mnuInfGrandesProveedores"), IP, QStringLiteral("Grandes Proveedores"), pro, {}, 8303));
    add(informe(QStringLiteral("mnuInfProveedoresPago"), IP, QStringLiteral("Proveedores por Forma de Pago"), pro, {},
                8304));
    add(separador(QStringLiteral("mnuInfSepara2"), I));
    const QString IV = QStringLiteral("mnuInfVentas");
    add(menu(IV, I, QStringLiteral("&Ventas")));
    // The two selections pass the same `tipo` and differ in the last argument: true adds `modelo`
    // = "Familia", false adds nothing.
    add(seleccionVentas(QStringLiteral("mnuInfVentasSeleccion"), IV, QStringLiteral("Selección de Ventas por Artículo"),
                        QStringLiteral("Ventas"), false));
    add(seleccionVentas(QStringLiteral("mnuInfVenSelFamilia"), IV, QStringLiteral("Selección de Ventas por Familia"),
                        QStringLiteral("Ventas"), true));
    add(informe(QStringLiteral("mnuInfVenFacturasEmitidas"), IV, QStringLiteral("Libro de Facturas Emitidas"), cabFv,
                fv, 8501));
    // Same pair of tables as the book of issued invoices above; only the code, 8510 against 8501,
    // selects the breakdown.
    add(informe(QStringLiteral("mnuInfVenFacturasDesglose"), IV,
                QStringLiteral("Facturas Emitidas con desglose de IVA y RE"), cabFv, fv, 8510));
    add(informe(QStringLiteral("mnuInfVenPresuPendientes"), IV, QStringLiteral("Presupuestos Pendientes"),
                QStringLiteral("Cabecera Presupuestos de Venta"), QStringLiteral("Presupuestos de Venta"), 8502));
    add(informe(QStringLiteral("mnuInfVenAlbaPendientes"), IV, QStringLiteral("Albaranes Pendientes"),
                QStringLiteral("Cabecera Albaranes de Venta"), QStringLiteral("Albaranes de Venta"), 8505));
    add(informe(QStringLiteral("mnuInfVenPendCobro"), IV, QStringLiteral("Facturas Pendientes de Cobro"), cabFv, fv,
                8506));
    add(informe(QStringLiteral("mnuInfVenBenAlbaranes"), IV, QStringLiteral("Beneficio obtenido en Albaranes"),
                QStringLiteral("Cabecera Albaranes de Venta"), QStringLiteral("Albaranes de Venta"), 8507));
    add(informe(QStringLiteral("mnuInfVenBenFacturas"), IV, QStringLiteral("Beneficio obtenido en Facturas"), cabFv, fv,
                8508));
    add(separador(QStringLiteral("mnuInfSepara4"), I));
    const QString IM = QStringLiteral("mnuInfCompras");
    add(menu(IM, I, QStringLiteral("Co&mpras")));
    // Uses the sales selection builder with "Compras", so frmSeleccionVentas opens for purchases
    // as well.
    add(seleccionVentas(QStringLiteral("mnuInfComprasSeleccion"), IM,
                        QStringLiteral("Selección de Compras por Artículo"), QStringLiteral("Compras"), false));
    add(seleccionVentas(QStringLiteral("mnuInfComSelFamilia"), IM, QStringLiteral("Selección de Compras por Familia"),
                        QStringLiteral("Compras"), true));
    add(informe(QStringLiteral("mnuInfComFacturasRecibidas"), IM, QStringLiteral("Libro de Facturas Recibidas"), cabFc,
                fc, 8601));
    add(informe(QStringLiteral("mnuInfComFacturasDesglose"), IM,
                QStringLiteral("Facturas Recibidas con desglose de IVA y RE"), cabFc, fc, 8605));
    add(informe(QStringLiteral("mnuInfComPedidosPendientes"), IM, QStringLiteral("Pedidos a Proveedores Pendientes"),
                QStringLiteral("Cabecera Pedidos a Proveedores"), QStringLiteral("Pedidos a Proveedores"), 8602));
    add(informe(QStringLiteral("mnuInfComAlbaPendientes"), IM, QStringLiteral("Albaranes de Compra Pendientes"),
                QStringLiteral("Cabecera Albaranes de Compra"), QStringLiteral("Albaranes de Compra"), 8603));
    add(informe(QStringLiteral("mnuInfComPendPago"), IM, QStringLiteral("Facturas de Compra Pendientes de Pago"), cabFc,
                fc, 8604));
    add(separador(QStringLiteral("mnuInfSepara5"), I));
    const QString IS = QStringLiteral("mnuInfTesoreria");
    add(menu(IS, I, QStringLiteral("Te&sorería")));
    // These reports read a single table each, receipts or supplier payments. The monthly and the
    // pending version of each differ by code alone.
    add(informe(QStringLiteral("mnuInfRecibosMensual"), IS, QStringLiteral("Recibos de Clientes Mensual"), recibos, {},
                8702));
    add(informe(QStringLiteral("mnuRecibosPendientes"), IS, QStringLiteral("Recibos de Clientes Pendientes"), recibos,
                {}, 8703));
    add(informe(QStringLiteral("mnuInfPagosMensual"), IS, QStringLiteral("Pagos a Proveedores Mensual"), pagosPro, {},
                8704));
    add(informe(QStringLiteral("mnuInfPagosPedientes"), IS, QStringLiteral("Pagos a Proveedores Pendientes"), pagosPro,
                {}, 8705));

    // Utilidades
    add(menu(U, {}, QStringLiteral("&Utilidades")));
    const QString UM = QStringLiteral("mnuUtiModificaciones");
    add(menu(UM, U, QStringLiteral("&Modificaciones")));
    // One form edits all the tables of this submenu, so its class name is kept in a constant and
    // `tabla` says which table is meant.
    const QString mod = QStringLiteral("frmModificar");
    add(ventana(QStringLiteral("mnuUtiModArticulos"), UM, QStringLiteral("Modificar &Artículos"), mod,
                {{QStringLiteral("tabla"), art}}));
    add(ventana(QStringLiteral("mnuUtiModClientes"), UM, QStringLiteral("Modificar &Clientes"), mod,
                {{QStringLiteral("tabla"), cli}}));
    add(ventana(QStringLiteral("mnuUtiModProveedores"), UM, QStringLiteral("Modificar &Proveedores"), mod,
                {{QStringLiteral("tabla"), pro}}));
    add(separador(QStringLiteral("mnuUtiModSepara1"), UM));
    // Same form and same table as Modificar Artículos; the added `modelo` 9001, a 16-bit integer
    // again, is what leads to the price rates. Without it the two entries would carry the same
    // form data.
    add(ventana(QStringLiteral("mnuUtiModTarifas"), UM, QStringLiteral("Modificar &Tarifas de Precios de Artículos"),
                mod, {{QStringLiteral("tabla"), art}, {QStringLiteral("modelo"), QVariant::fromValue<int16_t>(9001)}}));
    add(separador(QStringLiteral("mnuUtiSepara1"), U));
    add(ventana(QStringLiteral("mnuUtiFormatosImpresion"), U, QStringLiteral("&Formatos de Impresión de Documentos"),
                QStringLiteral("frmFormatosImpresion")));
    add(ventana(QStringLiteral("mnuUtiTelefonos"), U, QStringLiteral("&Telefonos"), QStringLiteral("frmTelefonos")));
    add(ventana(QStringLiteral("mnuUtiAgenda"), U, QStringLiteral("&Agenda"), QStringLiteral("frmUtiAgenda")));
    add(ventana(QStringLiteral("mnuUtiImportacionDatos"), U, QStringLiteral("&Importación de Datos de otras Empresas"),
                QStringLiteral("frmImportacionDatos")));
    // Repairing the database is an action with no form class, so code that handles it can't expect
    // one in `clase`.
    add(sinReloj(
        accion(QStringLiteral("mnuHerReparar"), U, QStringLiteral("&Reparar Base de Datos"), Accion::Reparar)));
    add(separador(QStringLiteral("mnuUtiSepara4"), U));
    // Both wrappers apply: the form is modal and the hourglass flag is off. The entry after it
    // gets only the second.
    add(modal(sinReloj(ventana(QStringLiteral("mnuUtiDispositivos"), U, QStringLiteral("&Dipositivos"),
                               QStringLiteral("frmOpcionesTPV")))));
    add(sinReloj(ventana(QStringLiteral("mnuUtiOpcionesGenerales"), U, QStringLiteral("&Opciones Generales"),
                         QStringLiteral("frmOpcionesGenerales"))));

    // Ventana
    add(menu(W, {}, QStringLiteral("Venta&na")));
    add(sinReloj(accion(QStringLiteral("mnuVenCascada"), W, QStringLiteral("C&ascada"), Accion::Ninguna)));
    add(sinReloj(
        accion(QStringLiteral("mnuVenMosaicoHorizontal"), W, QStringLiteral("Mosaico &horizontal"), Accion::Ninguna)));
    add(sinReloj(
        accion(QStringLiteral("mnuVenMosaicoVertical"), W, QStringLiteral("Mosaico &vertical"), Accion::Ninguna)));
    // The control is called mnuVenOrganizar, but the action is CerrarTodas, in line with the
    // caption: it closes the windows, it does not arrange them.
    add(sinReloj(accion(QStringLiteral("mnuVenOrganizar"), W, QStringLiteral("&Cerrar todas"), Accion::CerrarTodas)));

    // Ayuda
    add(menu(A, {}, QStringLiteral("&Ayuda")));
    // The help entries are actions without a form class; only Acerca, at the end of the menu, is a
    // window. The toolbar button "ayuda" points to this control name, and "Conexion" to
    // mnuAyuConexion.
    add(sinReloj(
        accion(QStringLiteral("mnuAyuContenido"), A, QStringLiteral("&Contenido ..."), Accion::AyudaContenido)));
    add(sinReloj(accion(QStringLiteral("mnuAyuBuscar"), A, QStringLiteral("&Buscar ..."), Accion::AyudaBuscar)));
    add(sinReloj(
        accion(QStringLiteral("mnuAyuConexion"), A, QStringLiteral("C&onexión Remota"), Accion::ConexionRemota)));
    add(separador(QStringLiteral("mnuAyuSepara1"), A));
    add(modal(sinReloj(ventana(QStringLiteral("mnuAyuAcerca"), A, QStringLiteral("&Acerca de Kelvoran JURN"),
                               QStringLiteral("frmAcerca")))));
    // Returned by value; from here on `ItemsMenu` owns the list.
    return t;
}

} // namespace

// The single list that the rest of the program shares. It is returned by const reference, so
// callers do not copy it and can't alter it.
const std::vector<ItemMenu>& ItemsMenu()
{
    // Built on the first call only; the language guarantees that this happens once even if several
    // threads get here together.
    static const std::vector<ItemMenu> items = construir();
    return items;
}

// Finds an item by its exact control name, case included, and returns null when there is none.
// Names from `ControlesEmpresa` need that check: "toolTramelis" is not a menu item, so it gives
// null. The caller does not own the pointer.
const ItemMenu* BuscarItem(const QString& control)
{
    // The index holds addresses of elements inside the vector of `ItemsMenu`. That works because
    // the vector is const and never grows, which would move its elements. Calling `ItemsMenu` in
    // the initializer also makes the list complete before the index, so it is destroyed after it.
    // If two items shared a control name, the later one would replace the earlier in the index.
    static const QHash<QString, const ItemMenu*> porNombre = [] {
        QHash<QString, const ItemMenu*> h;
        for (const auto& i : ItemsMenu())
            h.insert(i.control, &i);
        return h;
    }();
    // `value` with a default does not insert missing names, so a failed lookup leaves the index as
    // it was.
    return porNombre.value(control, nullptr);
}

// Names of the controls treated as a group that depends on a company. Of the menu bar it holds
// every heading but mnuEmpresa; from that menu it lists the company data, the backups and the two
// separators. Selecting, creating and deleting a company and Salir are left out, so they stay
// outside whatever is applied to the group. A new menu bar heading has to be added here by hand.
const std::vector<QString>& ControlesEmpresa()
{
    static const std::vector<QString> controles{
        QStringLiteral("mnuFicEmpresas"), QStringLiteral("mnuEmpSepara1"), QStringLiteral("mnuFicCopiasSeguridad"),
        QStringLiteral("mnuEmpSepara2"),  QStringLiteral("mnuFichero"),    QStringLiteral("mnuVentas"),
        QStringLiteral("mnuCompras"),     QStringLiteral("mnuTesoreria"),  QStringLiteral("mnuListados"),
        QStringLiteral("mnuInformes"),    QStringLiteral("mnuUtilidades"), QStringLiteral("mnuVentana"),
        QStringLiteral("mnuAyuda"),       QStringLiteral("toolTramelis")};
    return controles;
}

// The toolbar in order, numbered from 1 without gaps. An entry whose texts are all empty has
// neither key nor command and serves as a gap between groups (1, 3, 8 and so on). For the others,
// the last field is the control name of a menu item and must exist in `ItemsMenu`. Inserting a
// button means renumbering those after it, since `PistaBoton` finds entries by position and does
// not read the number.
const std::vector<BotonHerramienta>& BotonesHerramientas()
{
    static const std::vector<BotonHerramienta> botones{
        {1, {}, {}, {}, {}},
        {2, QStringLiteral("empresas"), QStringLiteral("Datos de Empresa"), QStringLiteral("Datos de Empresa."),
         QStringLiteral("mnuFicEmpresas")},
        {3, {}, {}, {}, {}},
        {4, QStringLiteral("articulos"), QStringLiteral("Artículos"), QStringLiteral("Fichero de Artículos."),
         QStringLiteral("mnuFicArticulos")},
        {5, QStringLiteral("clientes"), QStringLiteral("Clientes"), QStringLiteral("Fichero de Clientes."),
         QStringLiteral("mnuFicClientes")},
        {6, QStringLiteral("proveedores"), QStringLiteral("Proveedores"), QStringLiteral("Fichero de Proveedores."),
         QStringLiteral("mnuFicProveedores")},
        {7, QStringLiteral("dependientes"), QStringLiteral("Dependientes"), QStringLiteral("Fichero de Dependientes."),
         QStringLiteral("mnuFicDependientes")},
        {8, {}, {}, {}, {}},
        {9, QStringLiteral("ticketsventa"), QStringLiteral("Tickets de Venta"), QStringLiteral("Tickets de Venta."),
         QStringLiteral("mnuVenTickets")},
        {10, QStringLiteral("presupuestosventa"), QStringLiteral("Presupuestos de Venta"),
         QStringLiteral("Presupuestos de Venta."), QStringLiteral("mnuVenPresupuestos")},
        {11, QStringLiteral("albaranesventa"), QStringLiteral("Albaranes de Venta"),
         QStringLiteral("Albaranes de Venta."), QStringLiteral("mnuVenAlbaranes")},
        {12, QStringLiteral("facturasventa"), QStringLiteral("Facturas de Venta"), QStringLiteral("Facturas de Venta."),
         QStringLiteral("mnuVenFacturas")},
        {13, {}, {}, {}, {}},
        {14, QStringLiteral("albaranescompra"), QStringLiteral("Albaranes de Compra"),
         QStringLiteral("Albaranes de Compra."), QStringLiteral("mnuComAlbaranes")},
        {15, QStringLiteral("facturascompra"), QStringLiteral("Facturas de Compra"),
         QStringLiteral("Facturas de Compra."), QStringLiteral("mnuComFacturas")},
        {16, {}, {}, {}, {}},
        {17, QStringLiteral("recibosclientes"), QStringLiteral("Recibos de Clientes"),
         QStringLiteral("Recibos de Clientes."), QStringLiteral("mnuFicRecibos")},
        {18, QStringLiteral("pagosproveedores"), QStringLiteral("Pagos a Proveedores"),
         QStringLiteral("Pagos a Proveedores."), QStringLiteral("mnuFicPagosProveedores")},
        {19, {}, {}, {}, {}},
        {20, QStringLiteral("telefonos"), QStringLiteral("Telefonos"), QStringLiteral("Teléfonos."),
         QStringLiteral("mnuUtiTelefonos")},
        {21, QStringLiteral("agenda"), QStringLiteral("Agenda"), QStringLiteral("Agenda."),
         QStringLiteral("mnuUtiAgenda")},
        {22, {}, {}, {}, {}},
        {23, QStringLiteral("ayuda"), QStringLiteral("Ayuda (F1)"), QStringLiteral("Ayuda."),
         QStringLiteral("mnuAyuContenido")},
        {24, QStringLiteral("salir"), QStringLiteral("Salir (Ctrl+S)"),
         QStringLiteral("Termina la ejecución del programa."), QStringLiteral("mnuFicSalir")},
        {25, {}, {}, {}, {}},
        {26,
         QStringLiteral("Conexion"),
         {},
         QStringLiteral("Establece conexión remota."),
         QStringLiteral("mnuAyuConexion")},
    };
    return botones;
}

// Looks a button up by key with a linear search, enough for 26 entries. The comparison respects
// case: "Conexion" is written with a capital, unlike the other keys. The pointer refers to the
// static list and stays valid.
const BotonHerramienta* BuscarBoton(const QString& clave)
{
    // The gaps have an empty key, so without this test an empty `clave` would match the first of
    // them, button 1, instead of returning null.
    if (clave.isEmpty())
        return nullptr;
    for (const auto& b : BotonesHerramientas())
        if (b.clave == clave)
            return &b;
    return nullptr;
}

// Gives the hint text of the button at a position counted from 1. Gaps have an empty one, so an
// empty result does not mean that the index was wrong.
QString PistaBoton(int indice)
{
    const auto& b = BotonesHerramientas();
    // Rejects 0, negative numbers and anything above 26 before indexing, as operator[] does not
    // check its range. The size is cast to int so that the comparison is between signed values; a
    // negative index compared with an unsigned size would turn into a huge number.
    if (indice < 1 || indice > static_cast<int>(b.size()))
        return {};
    // Position 1 is element 0: for `indice` 9 it reads element 8, the "ticketsventa" button, which
    // carries the number 9 in the table.
    return b[static_cast<size_t>(indice - 1)].pista;
}

} // namespace shell
