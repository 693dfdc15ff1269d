#include "platform/db/DbError.h"

namespace db {

QString DescripcionError(int numero, const QString& nombre)
{
    switch (numero) {
    case ErrDesbordamiento: return QStringLiteral("Desbordamiento");
    case ErrTiposNoCoinciden: return QStringLiteral("No coinciden los tipos");
    case ErrUsoNoValidoNull: return QStringLiteral("Uso no válido de Null");
    case ErrSintaxisSql: return QStringLiteral("Error de sintaxis en la instrucción SQL: %1").arg(nombre);
    case ErrFicheroNoEncontrado: return QStringLiteral("No se pudo encontrar el archivo '%1'").arg(nombre);
    case ErrNoEsBaseDatos:
        return QStringLiteral("No se reconoce el formato de la base de datos '%1': no es un fichero de empresa "
                              "o está dañado")
            .arg(nombre);
    case ErrBaseDatosExiste: return QStringLiteral("La base de datos '%1' ya existe").arg(nombre);
    case ErrTablaNoExiste: return QStringLiteral("No se encuentra la tabla o consulta '%1'").arg(nombre);
    case ErrTablaExiste: return QStringLiteral("La tabla '%1' ya existe").arg(nombre);
    case ErrCampoNoExiste: return QStringLiteral("Elemento no encontrado en esta colección: '%1'").arg(nombre);
    case ErrCampoYaExiste: return QStringLiteral("El campo '%1' ya existe en la tabla").arg(nombre);
    case ErrIndiceNoExiste: return QStringLiteral("'%1' no es un índice de esta tabla").arg(nombre);
    case ErrIndiceExiste: return QStringLiteral("El índice '%1' ya existe").arg(nombre);
    case ErrOperacionNoAdmitida:
        return QStringLiteral("La operación no se admite en este tipo de objeto%1")
            .arg(nombre.isEmpty() ? QString() : QStringLiteral(": %1").arg(nombre));
    case ErrNoRegistroActual: return QStringLiteral("No hay ningún registro activo");
    case ErrSinEdicion: return QStringLiteral("Actualizar o CancelarActualización sin AgregarNuevo o Modificar");
    case ErrSoloLectura: return QStringLiteral("No se puede actualizar. Base de datos u objeto de sólo lectura");
    case ErrClaveDuplicada:
        return QStringLiteral("Los cambios solicitados en la tabla no se realizaron correctamente porque "
                              "crearían valores duplicados en el índice o clave principal%1")
            .arg(nombre.isEmpty() ? QString() : QStringLiteral(" '%1'").arg(nombre));
    case ErrCampoDemasiadoPequeno:
        return QStringLiteral("El campo '%1' es demasiado pequeño para aceptar la cantidad de datos que intentó "
                              "agregar")
            .arg(nombre);
    case ErrValorNumericoFueraRango:
        return QStringLiteral("El valor del campo '%1' está fuera del intervalo de su tipo").arg(nombre);
    case ErrCampoRequerido:
        return QStringLiteral("El campo '%1' no puede contener un valor nulo porque su propiedad Requerido está "
                              "establecida en Verdadero")
            .arg(nombre);
    case ErrLongitudCero:
        return QStringLiteral("El campo '%1' no puede ser una cadena de longitud cero").arg(nombre);
    case ErrTipoCampo: return QStringLiteral("No coinciden los tipos de datos del campo '%1'").arg(nombre);
    case ErrNombreNoValido: return QStringLiteral("'%1' no es un nombre válido").arg(nombre);
    case ErrBloqueado:
        return QStringLiteral("La base de datos '%1' está siendo usada por otra copia del programa").arg(nombre);
    case ErrTransaccion: return QStringLiteral("No hay ninguna transacción abierta");
    default: break;
    }
    return nombre.isEmpty() ? QStringLiteral("Error del motor de base de datos")
                            : QStringLiteral("Error del motor de base de datos: %1").arg(nombre);
}

void Lanzar(int numero, const QString& nombre) { throw ErrorJurn(numero, DescripcionError(numero, nombre)); }

} // namespace db
