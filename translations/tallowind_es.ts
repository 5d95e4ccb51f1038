<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en_US">
<context>
    <name>UpdateWindows</name>
    <message>
        <location filename="../dialogs/UpdateWindows.cpp" line="+59"/>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>%1
Received %L2 bytes</source>
        <translation>%1
Recibidos: %L2 bytes</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>%1 - Read Me</source>
        <translation>%1 - Léame</translation>
    </message>
</context>
<context>
    <name>app::AmortizationScheduleWindow</name>
    <message>
        <location filename="../app/AmortizationScheduleWindow.cpp" line="+159"/>
        <location line="+96"/>
        <source>Amortization Schedule</source>
        <translation>Tabla de amortización</translation>
    </message>
    <message>
        <location line="-161"/>
        <source>&amp;Print Preview...</source>
        <translation>&amp;Vista preliminar...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Preview the printed schedule and print it</source>
        <translation>Ver la tabla tal como se imprimirá e imprimirla</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Export CSV...</source>
        <translation>&amp;Exportar CSV...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save the schedule as comma-separated values</source>
        <translation>Guardar la tabla como valores separados por comas</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Amortization schedule</source>
        <translation>Tabla de amortización</translation>
    </message>
    <message>
        <location line="+58"/>
        <source>Amortization Schedule with Extra Payments</source>
        <translation>Tabla de amortización con pagos extraordinarios</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>No loan has been calculated yet.</source>
        <translation>Todavía no se ha calculado ningún préstamo.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Loan amount %1 at %2% over %3: %4 payments of %5, the last one %6.</source>
        <translation>Monto del préstamo %1 al %2% a %3: %4 pagos de %5; el último, de %6.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 year</source>
        <translation>%1 año</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 years</source>
        <translation>%1 años</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>This schedule includes extra payments: %1 months and %2 of interest saved.</source>
        <translation>Esta tabla incluye pagos extraordinarios: %1 meses y %2 de intereses ahorrados.</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Preparing Amortization Schedule</source>
        <translation>Preparando la tabla de amortización</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Export Amortization Schedule</source>
        <translation>Exportar la tabla de amortización</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>amortization-schedule.csv</source>
        <translation>tabla-de-amortizacion.csv</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>The schedule could not be saved as %1:
%2</source>
        <translation>No se pudo guardar la tabla como %1:
%2</translation>
    </message>
</context>
<context>
    <name>app::AprVerificationPrint</name>
    <message>
        <location filename="../app/AprVerificationPrint.cpp" line="+25"/>
        <source>Preparing APR Verification</source>
        <translation>Preparando la Verificación de la APR</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <location line="+16"/>
        <location line="+2"/>
        <source>%1 could not be written: %2</source>
        <translation>No se pudo escribir %1: %2</translation>
    </message>
</context>
<context>
    <name>app::AprVerificationWindow</name>
    <message>
        <location filename="../app/AprVerificationWindow.cpp" line="+310"/>
        <source>APR Verification</source>
        <translation>Verificación de la APR</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Open...</source>
        <translation>&amp;Abrir...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open a flows document</source>
        <translation>Abrir un documento de flujos</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Save...</source>
        <translation>&amp;Guardar...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save the advances, payments and disclosed figures as a document</source>
        <translation>Guardar los desembolsos, los pagos y las cifras divulgadas como documento</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Export Flows...</source>
        <translation>&amp;Exportar flujos...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save the table of flows as comma-separated values</source>
        <translation>Guardar la tabla de flujos como valores separados por comas</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Print Pre&amp;view...</source>
        <translation>Vista p&amp;reliminar...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Preview the printed APR Verification and print it</source>
        <translation>Ver la Verificación de la APR impresa e imprimirla</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Print...</source>
        <translation>Im&amp;primir...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Print the APR Verification</source>
        <translation>Imprimir la Verificación de la APR</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Export P&amp;DF...</source>
        <translation>Exportar P&amp;DF...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save the printed APR Verification as a PDF file</source>
        <translation>Guardar la Verificación de la APR impresa como archivo PDF</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>From the Main &amp;Window...</source>
        <translation>Desde la &amp;ventana principal...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fill the advances and payments from the main window&apos;s loan</source>
        <translation>Llenar los desembolsos y los pagos con el préstamo de la ventana principal</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Advances:</source>
        <translation>&amp;Desembolsos:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A&amp;dd Advance</source>
        <translation>Añadir d&amp;esembolso</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Remo&amp;ve Advance</source>
        <translation>&amp;Quitar desembolso</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Payments:</source>
        <translation>&amp;Pagos:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Add Pa&amp;yment</source>
        <translation>Añadir pa&amp;go</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Remove Pay&amp;ment</source>
        <translation>Q&amp;uitar pago</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>From the Main W&amp;indow...</source>
        <translation>Desde la &amp;ventana principal...</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+440"/>
        <location line="+42"/>
        <location line="+2"/>
        <source>From the Main Window</source>
        <translation>Desde la ventana principal</translation>
    </message>
    <message>
        <location line="-482"/>
        <source>&amp;Unit-period:</source>
        <translation>Periodo u&amp;nitario:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Unit-period</source>
        <translation>Periodo unitario</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Automatic</source>
        <translation>Automático</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Context:</source>
        <translation>&amp;Contexto:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Context</source>
        <translation>Contexto</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Disclosure</source>
        <translation>Divulgación</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Rescission</source>
        <translation>Rescisión</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Refinance rescission</source>
        <translation>Rescisión de refinanciamiento</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Foreclosure</source>
        <translation>Ejecución hipotecaria</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Secured by a d&amp;welling</source>
        <translation>Garant&amp;izado por una vivienda</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Note amount:</source>
        <translation>I&amp;mporte del pagaré:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Note amount</source>
        <translation>Importe del pagaré</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Note amount given</source>
        <translation>Importe del pagaré indicado</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Disclosed Figures</source>
        <translation>Cifras divulgadas</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>AP&amp;R (%):</source>
        <translation>AP&amp;R (%):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Disclosed APR in percent</source>
        <translation>APR divulgada en porcentaje</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>APR disclosed</source>
        <translation>APR divulgada</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Finance c&amp;harge:</source>
        <translation>Cargo por &amp;financiamiento:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Disclosed finance charge</source>
        <translation>Cargo por financiamiento divulgado</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Finance charge disclosed</source>
        <translation>Cargo por financiamiento divulgado indicado</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Total of payments:</source>
        <translation>&amp;Total de pagos:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Disclosed total of payments</source>
        <translation>Total de pagos divulgado</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Total of payments disclosed</source>
        <translation>Total de pagos divulgado indicado</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Given</source>
        <translation>Indicado</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>F&amp;lows:</source>
        <translation>F&amp;lujos:</translation>
    </message>
    <message>
        <location line="+182"/>
        <source>Type the advances and the payments (Insert adds a row), or take them from the main window.</source>
        <translation>Escriba los desembolsos y los pagos (Insertar añade una fila), o tómelos de la ventana principal.</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>%1 — %2</source>
        <comment>a verdict&apos;s word, then its sentence</comment>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <location line="-251"/>
        <source>Results</source>
        <translation>Resultados</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Annual percentage rate:</source>
        <translation>Tasa de porcentaje anual:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Unit-period:</source>
        <translation>Periodo unitario:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Amount financed:</source>
        <translation>Importe financiado:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Finance charge:</source>
        <translation>Cargo por financiamiento:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Total of payments:</source>
        <translation>Total de pagos:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Transaction:</source>
        <translation>Operación:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Flows</source>
        <translation>Flujos</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>more than this window&apos;s amounts hold</source>
        <translation>más de lo que admiten los importes de esta ventana</translation>
    </message>
    <message numerus="yes">
        <location line="+97"/>
        <source>%n month(s)</source>
        <comment>a term as the unit-period</comment>
        <translation>
            <numerusform>%n mes</numerusform>
            <numerusform>%n meses</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%n day(s)</source>
        <comment>a term as the unit-period</comment>
        <translation>
            <numerusform>%n día</numerusform>
            <numerusform>%n días</numerusform>
        </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1, %2 a year</source>
        <translation>%1, %2 al año</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Regular</source>
        <translation>Regular</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Irregular</source>
        <translation>Irregular</translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>Computed from %n flow(s).</source>
        <translation>
            <numerusform>Calculado a partir de %n flujo.</numerusform>
            <numerusform>Calculado a partir de %n flujos.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Cannot compute: %1</source>
        <translation>No se puede calcular: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Computing...</source>
        <translation>Calculando...</translation>
    </message>
    <message>
        <location line="+65"/>
        <location line="+8"/>
        <source>Open Flows Document</source>
        <translation>Abrir documento de flujos</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>Flows documents (*.json);;All files (*)</source>
        <translation>Documentos de flujos (*.json);;Todos los archivos (*)</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%1 could not be read: %2</source>
        <translation>No se pudo leer %1: %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 was not opened: it is larger than 64 MiB.</source>
        <translation>No se abrió %1: ocupa más de 64 MiB.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>%1 was not opened: %2</source>
        <translation>No se abrió %1: %2</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+10"/>
        <source>Save Flows Document</source>
        <translation>Guardar documento de flujos</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>flows.json</source>
        <translation>flujos.json</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>Flows documents (*.json)</source>
        <translation>Documentos de flujos (*.json)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Export Flows</source>
        <translation>Exportar flujos</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>flows.csv</source>
        <translation>flujos.csv</translation>
    </message>
    <message>
        <location line="+33"/>
        <location line="+12"/>
        <source>Export PDF</source>
        <translation>Exportar PDF</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>apr-verification.pdf</source>
        <translation>verificacion-apr.pdf</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>PDF files (*.pdf)</source>
        <translation>Archivos PDF (*.pdf)</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Closing date</source>
        <translation>Fecha de cierre</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>First payment date</source>
        <translation>Fecha del primer pago</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Closing date:</source>
        <translation>&amp;Fecha de cierre:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;First payment date:</source>
        <translation>Fecha del &amp;primer pago:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Treat the first period as &amp;regular (§1026.17(c)(4))</source>
        <translation>Tratar el primer periodo como &amp;regular (§1026.17(c)(4))</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Treat the first period as regular</source>
        <translation>Tratar el primer periodo como regular</translation>
    </message>
</context>
<context>
    <name>app::AutoCalcSwitch</name>
    <message>
        <location filename="../app/AutoCalcSwitch.cpp" line="+51"/>
        <source>AutoCalc Grid:  ON</source>
        <translation>Autocálculo:  SÍ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>AutoCalc Grid:  OFF</source>
        <translation>Autocálculo:  NO</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Click to turn off AutoCalc</source>
        <translation>Haga clic para desactivar el autocálculo</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Click to turn on AutoCalc</source>
        <translation>Haga clic para activar el autocálculo</translation>
    </message>
</context>
<context>
    <name>app::ChartPrint</name>
    <message>
        <location filename="../app/ChartPrint.cpp" line="+29"/>
        <source>Preparing APR Chart</source>
        <translation>Preparando la tabla de APR</translation>
    </message>
</context>
<context>
    <name>app::CompareOffersWindow</name>
    <message>
        <location filename="../app/CompareOffersWindow.cpp" line="+111"/>
        <location line="+191"/>
        <location line="+54"/>
        <location line="+88"/>
        <source>Offer %1</source>
        <translation>Oferta %1</translation>
    </message>
    <message>
        <location line="-165"/>
        <source>Compare Offers</source>
        <translation>Comparar ofertas</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Open...</source>
        <translation>&amp;Abrir...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open an offers document</source>
        <translation>Abrir un documento de ofertas</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Save...</source>
        <translation>&amp;Guardar...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save the offers and the horizon as a document</source>
        <translation>Guardar las ofertas y el horizonte como documento</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Print Pre&amp;view...</source>
        <translation>Vista p&amp;reliminar...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Preview the printed comparison and print it</source>
        <translation>Ver la comparación tal como se imprimirá e imprimirla</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Print...</source>
        <translation>Im&amp;primir...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Print the comparison</source>
        <translation>Imprimir la comparación</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Export P&amp;DF...</source>
        <translation>Exportar PD&amp;F...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save the printed comparison as a PDF file</source>
        <translation>Guardar la comparación impresa como archivo PDF</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+21"/>
        <source>From the Main &amp;Window</source>
        <translation>&amp;Desde la ventana principal</translation>
    </message>
    <message>
        <location line="-20"/>
        <source>Fill the first offer from the main window&apos;s loan</source>
        <translation>Llenar la primera oferta con el préstamo de la ventana principal</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Offers</source>
        <translation>Ofertas</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Name:</source>
        <translation>&amp;Nombre:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Loan &amp;amount:</source>
        <translation>&amp;Monto del préstamo:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Term in years:</source>
        <translation>&amp;Plazo en años:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Interest &amp;rate (%):</source>
        <translation>&amp;Tasa de interés (%):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Upfront &amp;costs:</source>
        <translation>&amp;Costos iniciales:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Mortgage &amp;insurance a month:</source>
        <translation>&amp;Seguro hipotecario al mes:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1, %2</source>
        <comment>an offer, then one of its fields</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>A&amp;dd Offer</source>
        <translation>A&amp;gregar oferta</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Remo&amp;ve Offer</source>
        <translation>&amp;Quitar oferta</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Horizon in years:</source>
        <translation>&amp;Horizonte en años:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Horizon in years</source>
        <translation>Horizonte en años</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Results</source>
        <translation>Resultados</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>R&amp;esults by offer:</source>
        <translation>R&amp;esultados por oferta:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Results by offer</source>
        <translation>Resultados por oferta</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Chart of cost against time</source>
        <translation>Gráfico del costo en el tiempo</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>offers[%1].%2: more than this window&apos;s fields hold</source>
        <translation>offers[%1].%2: más de lo que admiten los campos de esta ventana</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>offers: not %1 to %2 offers</source>
        <translation>offers: no son de %1 a %2 ofertas</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>horizon: more than this window&apos;s fields hold</source>
        <translation>horizon: más de lo que admiten los campos de esta ventana</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>offers[%1].%2: not held by this window</source>
        <translation>offers[%1].%2: esta ventana no lo admite</translation>
    </message>
    <message>
        <location line="+129"/>
        <source>%1 costs the least at 1 year.</source>
        <translation>%1 es la que menos cuesta a 1 año.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 costs the least at %2 years.</source>
        <translation>%1 es la que menos cuesta a %2 años.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1: %2 at the horizon</source>
        <translation>%1: %2 en el horizonte</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Cannot compare: %1</source>
        <translation>No se puede comparar: %1</translation>
    </message>
    <message>
        <location line="+15"/>
        <location line="+8"/>
        <source>Open Offers</source>
        <translation>Abrir ofertas</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>Offers documents (*.json);;All files (*)</source>
        <translation>Documentos de ofertas (*.json);;Todos los archivos (*)</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%1 could not be read: %2</source>
        <translation>No se pudo leer %1: %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 was not opened: it is larger than 64 KiB.</source>
        <translation>No se abrió %1: ocupa más de 64 KiB.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>%1 was not opened: %2</source>
        <translation>No se abrió %1: %2</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+9"/>
        <source>Save Offers</source>
        <translation>Guardar ofertas</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>offers.json</source>
        <translation>ofertas.json</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>Offers documents (*.json)</source>
        <translation>Documentos de ofertas (*.json)</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Preparing Compare Offers</source>
        <translation>Preparando Comparar ofertas</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <location line="+18"/>
        <location line="+5"/>
        <location line="+14"/>
        <source>Export PDF</source>
        <translation>Exportar PDF</translation>
    </message>
    <message>
        <location line="-18"/>
        <location line="+5"/>
        <source>%1 could not be written: %2</source>
        <translation>No se pudo escribir %1: %2</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>compare-offers.pdf</source>
        <translation>comparar-ofertas.pdf</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>PDF files (*.pdf)</source>
        <translation>Archivos PDF (*.pdf)</translation>
    </message>
</context>
<context>
    <name>app::DisclosureInputsWindow</name>
    <message>
        <location filename="../app/DisclosureInputsWindow.cpp" line="+60"/>
        <source>Origination Fees</source>
        <translation>Cargos de originación</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Points</source>
        <translation>Puntos</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Prepaid Interest</source>
        <translation>Intereses prepagados</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Insurance Premiums</source>
        <translation>Primas de seguro</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Buydown Funds</source>
        <translation>Fondos de reducción de tasa</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Flood Check Fee</source>
        <translation>Cargo por zona inundable</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Tax Servicing Fee</source>
        <translation>Cargo por servicio de impuestos</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Other Fees</source>
        <translation>Otros cargos</translation>
    </message>
    <message>
        <location line="+264"/>
        <source>Disclosure Inputs</source>
        <translation>Datos de la divulgación</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fee Treatment</source>
        <translation>Tratamiento de los cargos</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Fee items: the Loan Estimate section of each, and whether it is a prepaid finance charge</source>
        <translation>Cargos &amp;fijos: la sección de la Estimación del Préstamo de cada uno, y si es un cargo financiero prepagado</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Fee item</source>
        <translation>Cargo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Amount</source>
        <translation>Importe</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Section</source>
        <translation>Sección</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Finance charge</source>
        <translation>Cargo financiero</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A: Origination Charges</source>
        <translation>A: Cargos de originación</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>B: Services You Cannot Shop For</source>
        <translation>B: Servicios que no puede comparar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>C: Services You Can Shop For</source>
        <translation>C: Servicios que puede comparar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>E: Taxes and Other Government Fees</source>
        <translation>E: Impuestos y otros cargos gubernamentales</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>F: Prepaids</source>
        <translation>F: Prepagos</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>H: Other</source>
        <translation>H: Otros</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 amount</source>
        <translation>Importe de %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 section</source>
        <translation>Sección de %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 is a finance charge</source>
        <translation>%1 es un cargo financiero</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Mortgage Insurance</source>
        <translation>Seguro hipotecario</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Mortgage insurance:</source>
        <translation>&amp;Seguro hipotecario:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mortgage insurance</source>
        <translation>Seguro hipotecario</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Monthly amount</source>
        <translation>Importe mensual</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Annual rate</source>
        <translation>Tasa anual</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Monthly &amp;amount:</source>
        <translation>&amp;Importe mensual:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Monthly mortgage insurance amount</source>
        <translation>Importe mensual del seguro hipotecario</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Annual rat&amp;e (% of the loan):</source>
        <translation>Tasa an&amp;ual (% del préstamo):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mortgage insurance annual rate in percent of the loan</source>
        <translation>Tasa anual del seguro hipotecario en porcentaje del préstamo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Escrow</source>
        <translation>Plica</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Yearly property taxes:</source>
        <translation>Impuestos a la pr&amp;opiedad anuales:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Yearly property taxes</source>
        <translation>Impuestos a la propiedad anuales</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Yearly homeowner&apos;s i&amp;nsurance:</source>
        <translation>Seguro de &amp;vivienda anual:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Yearly homeowner&apos;s insurance</source>
        <translation>Seguro de vivienda anual</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Rate Plan</source>
        <translation>Plan de tasas</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Rate plan:</source>
        <translation>&amp;Plan de tasas:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Rate plan</source>
        <translation>Plan de tasas</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Fixed (the interest rate)</source>
        <translation>Fija (la tasa de interés)</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+4"/>
        <source>Steps</source>
        <translation>Tramos</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>Discounted adjustable rate</source>
        <translation>Tasa ajustable con descuento</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Steps:</source>
        <translation>&amp;Tramos:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Months@rate for each step, separated by commas; the last rate alone holds for the rest of the term. A 2-1 buydown at 7.75%: 12@5.75,12@6.75,7.75</source>
        <translation>Meses@tasa de cada tramo, separados por comas; la última tasa, sola, rige el resto del plazo. Una reducción 2-1 al 7.75%: 12@5.75,12@6.75,7.75</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Initial rate (%):</source>
        <translation>Tasa i&amp;nicial (%):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Initial rate in percent</source>
        <translation>Tasa inicial en porcentaje</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Initial mont&amp;hs:</source>
        <translation>&amp;Meses iniciales:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Initial months</source>
        <translation>Meses iniciales</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fully inde&amp;xed rate (%):</source>
        <translation>Tasa totalmente inde&amp;xada (%):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fully indexed rate in percent, index plus margin</source>
        <translation>Tasa totalmente indexada en porcentaje, índice más margen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Adjusts e&amp;very (months):</source>
        <translation>Se a&amp;justa cada (meses):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Adjusts every so many months</source>
        <translation>Se ajusta cada tantos meses</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ca&amp;ps (first, periodic, lifetime):</source>
        <translation>&amp;Límites (primero, periódico, vitalicio):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>First adjustment cap in percentage points</source>
        <translation>Límite del primer ajuste en puntos porcentuales</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Periodic cap in percentage points</source>
        <translation>Límite periódico en puntos porcentuales</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lifetime cap in percentage points</source>
        <translation>Límite vitalicio en puntos porcentuales</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Dates</source>
        <translation>Fechas</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Use dates (the APR of the dated payments)</source>
        <translation>Usar fec&amp;has (la APR de los pagos fechados)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Use dates</source>
        <translation>Usar fechas</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Closin&amp;g date:</source>
        <translation>Fecha de ci&amp;erre:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Closing date</source>
        <translation>Fecha de cierre</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>First pa&amp;yment date:</source>
        <translation>Fecha del primer pa&amp;go:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>First payment date</source>
        <translation>Fecha del primer pago</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cash to Close</source>
        <translation>Efectivo para el cierre</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Dep&amp;osit:</source>
        <translation>&amp;Depósito:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Deposit</source>
        <translation>Depósito</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Se&amp;ller credits:</source>
        <translation>C&amp;réditos del vendedor:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Seller credits</source>
        <translation>Créditos del vendedor</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+4"/>
        <source>Inputs</source>
        <translation>Datos</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Restore &amp;Defaults</source>
        <translation>Resta&amp;blecer valores predeterminados</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Restore Defaults</source>
        <translation>Restablecer valores predeterminados</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Message</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <location line="+106"/>
        <source>%1 cannot be negative.</source>
        <translation>%1: el valor no puede ser negativo.</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Steps: type the months and rate of each step, such as 12@5.75,12@6.75,7.75.</source>
        <translation>Tramos: escriba los meses y la tasa de cada tramo, como 12@5.75,12@6.75,7.75.</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>First payment date: it must come after the closing date.</source>
        <translation>Fecha del primer pago: debe ser posterior a la fecha de cierre.</translation>
    </message>
</context>
<context>
    <name>app::ExtraPaymentsWindow</name>
    <message>
        <location filename="../app/ExtraPaymentsWindow.cpp" line="+196"/>
        <source>Extra Payments</source>
        <translation>Pagos extraordinarios</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Extra Principal</source>
        <translation>Capital adicional</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Results</source>
        <translation>Resultados</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Extra each &amp;month:</source>
        <translation>Extra cada &amp;mes:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Extra each month</source>
        <translation>Extra cada mes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;From month:</source>
        <translation>&amp;Desde el mes:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Extra from month</source>
        <translation>Extra desde el mes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;One-time amounts:</source>
        <translation>Montos ú&amp;nicos:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>One-time amounts</source>
        <translation>Montos únicos</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Month</source>
        <translation>Mes</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Amount</source>
        <translation>Monto</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Add Amount</source>
        <translation>&amp;Agregar monto</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Remove Amount</source>
        <translation>Q&amp;uitar monto</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>S&amp;how in Amortization Schedule</source>
        <translation>Mostrar en la ta&amp;bla de amortización</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Keep the term: a lower payment after each one-time amount</source>
        <translation>Mantener el pla&amp;zo: un pago menor tras cada monto único</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Keep the term</source>
        <translation>Mantener el plazo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>First &amp;payment date:</source>
        <translation>Fecha del &amp;primer pago:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>First payment date</source>
        <translation>Fecha del primer pago</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Biweekly: half the payment every two weeks</source>
        <translation>&amp;Quincenal: la mitad del pago cada dos semanas</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Biweekly</source>
        <translation>Quincenal</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Biweekly s&amp;tart:</source>
        <translation>&amp;Inicio quincenal:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Biweekly start</source>
        <translation>Inicio quincenal</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Months to payoff:</source>
        <translation>Meses hasta liquidar:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Months saved:</source>
        <translation>Meses ahorrados:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Interest saved:</source>
        <translation>Intereses ahorrados:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Total interest:</source>
        <translation>Total de intereses:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Payoff date:</source>
        <translation>Fecha de liquidación:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Payoff date without extras:</source>
        <translation>Fecha de liquidación sin pagos extraordinarios:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Schedule with extras:</source>
        <translation>&amp;Tabla con pagos extraordinarios:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Schedule with extras</source>
        <translation>Tabla con pagos extraordinarios</translation>
    </message>
    <message>
        <location line="+108"/>
        <source>Paid off %1 months sooner, saving %2 of interest.</source>
        <translation>Se liquida %1 meses antes y ahorra %2 de intereses.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Paid off in %1 months.</source>
        <translation>Se liquida en %1 meses.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>No loan has been calculated yet.</source>
        <translation>Todavía no se ha calculado ningún préstamo.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Cannot compute: %1</source>
        <translation>No se puede calcular: %1</translation>
    </message>
</context>
<context>
    <name>app::FillProgress</name>
    <message>
        <location filename="../app/FillProgress.cpp" line="+18"/>
        <source>Filling the table: %p%  (Esc stops)</source>
        <translation>Llenando la tabla: %p%  (Esc detiene)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Table fill progress</source>
        <translation>Avance del llenado de la tabla</translation>
    </message>
</context>
<context>
    <name>app::FlowEntryTable</name>
    <message>
        <location filename="../app/FlowEntryTable.cpp" line="+73"/>
        <location line="+143"/>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <location line="-137"/>
        <location line="+137"/>
        <location line="+2"/>
        <source>Amount</source>
        <translation>Importe</translation>
    </message>
    <message>
        <location line="-132"/>
        <location line="+132"/>
        <source>Count</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <location line="-125"/>
        <location line="+125"/>
        <source>Every</source>
        <translation>Cada</translation>
    </message>
    <message>
        <location line="-116"/>
        <source>Day of the month</source>
        <translation>Día del mes</translation>
    </message>
    <message>
        <location line="+82"/>
        <location line="+34"/>
        <source>Day</source>
        <translation>Día</translation>
    </message>
    <message>
        <location line="-32"/>
        <source>Week</source>
        <translation>Semana</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>2 weeks</source>
        <translation>2 semanas</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>4 weeks</source>
        <translation>4 semanas</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Half month</source>
        <translation>Quincena</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Month</source>
        <translation>Mes</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>2 months</source>
        <translation>2 meses</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Quarter</source>
        <translation>Trimestre</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>6 months</source>
        <translation>6 meses</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Year</source>
        <translation>Año</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>First date&apos;s day</source>
        <translation>Día de la primera fecha</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Month end</source>
        <translation>Fin de mes</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>First date</source>
        <translation>Primera fecha</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Payments</source>
        <translation>Pagos</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Insert adds a payment, Delete removes the current one</source>
        <translation>Insertar añade un pago, Suprimir quita el actual</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Advances</source>
        <translation>Desembolsos</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Insert adds an advance, Delete removes the current one</source>
        <translation>Insertar añade un desembolso, Suprimir quita el actual</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>this window holds dated entries only</source>
        <translation>esta ventana solo admite entradas con fecha</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>more than this window&apos;s amounts hold</source>
        <translation>más de lo que admiten los importes de esta ventana</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>this window holds single advances only</source>
        <translation>esta ventana solo admite desembolsos únicos</translation>
    </message>
</context>
<context>
    <name>app::FlowsModel</name>
    <message>
        <location filename="../app/FlowsModel.cpp" line="+33"/>
        <location line="+81"/>
        <source>Advance</source>
        <translation>Desembolso</translation>
    </message>
    <message>
        <location line="-81"/>
        <location line="+81"/>
        <source>Payment</source>
        <translation>Pago</translation>
    </message>
    <message>
        <location line="-50"/>
        <source>Flow</source>
        <translation>Flujo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>t</source>
        <comment>whole unit-periods from the first advance</comment>
        <translation>t</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>f</source>
        <comment>fraction of a unit-period</comment>
        <translation>f</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Amount</source>
        <translation>Importe</translation>
    </message>
</context>
<context>
    <name>app::InputPanel</name>
    <message>
        <location filename="../app/InputPanel.cpp" line="+47"/>
        <source>Loan inputs</source>
        <translation>Datos del préstamo</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>Purchase Price</source>
        <translation>Precio de compra</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Percent Down</source>
        <translation>% de pago inicial</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Down Payment</source>
        <translation>Pago inicial</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Loan Amount</source>
        <translation>Monto del préstamo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Term in Years</source>
        <translation>Plazo en años</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Interest Rate</source>
        <translation>Tasa de interés</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Payment (P&amp;&amp;I)</source>
        <translation>Pago (C&amp;&amp;I)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Total Fixed Fees</source>
        <translation>Total cargos fijos</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>APR</source>
        <translation>APR</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Purchase Price Increment:</source>
        <translation>Incremento del precio:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fixed Fees Increment:</source>
        <translation>Incremento de cargos fijos:</translation>
    </message>
</context>
<context>
    <name>app::LoanCalculationsWindow</name>
    <message>
        <location filename="../app/LoanCalculationsWindow.cpp" line="+291"/>
        <location line="+25"/>
        <source>Loan Calculations</source>
        <translation>Cálculos del préstamo</translation>
    </message>
    <message>
        <location line="-21"/>
        <source>Amount Financed:</source>
        <translation>Monto financiado:</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>Finance Charge:</source>
        <translation>Cargos financieros:</translation>
    </message>
    <message>
        <location line="-58"/>
        <source>Preparing Loan Estimate Figures</source>
        <translation>Preparando las Cifras de la Estimación del Préstamo</translation>
    </message>
    <message>
        <location line="+57"/>
        <source>Total of Payments:</source>
        <translation>Total de pagos:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Annual Percentage Rate (APR):</source>
        <translation>Tasa de porcentaje anual (APR):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Total Interest Percentage (TIP):</source>
        <translation>Porcentaje total de intereses (TIP):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Estimated Taxes, Insurance &amp; Assessments (a month):</source>
        <translation>Impuestos, seguros y tasaciones estimados (al mes):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Total you will have paid:</source>
        <translation>Total que habrá pagado:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Principal you will have paid off:</source>
        <translation>Capital que habrá liquidado:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Total Closing Costs:</source>
        <translation>Costos de cierre totales:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cash to Close:</source>
        <translation>Efectivo para el cierre:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Monthly Principal &amp; Interest:</source>
        <translation>Capital e intereses mensuales:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Final Payment:</source>
        <translation>Pago final:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Number of Payments:</source>
        <translation>Número de pagos:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>In 5 years, total you will have paid</source>
        <translation>En 5 años, total que habrá pagado</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>In 5 years, principal you will have paid off</source>
        <translation>En 5 años, capital que habrá liquidado</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Projected Payments</source>
        <translation>Pagos proyectados</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Principal &amp; Interest</source>
        <translation>Capital e intereses</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Mortgage Insurance</source>
        <translation>Seguro hipotecario</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Estimated Escrow</source>
        <translation>Plica estimada</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Estimated Total Monthly Payment</source>
        <translation>Pago mensual total estimado</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>In 5 Years</source>
        <translation>En 5 años</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cash to Close</source>
        <translation>Efectivo para el cierre</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fees that are not finance charges</source>
        <translation>Cargos que no son cargos financieros</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+4"/>
        <source>Figures</source>
        <translation>Cifras</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>APR Tolerance</source>
        <translation>Tolerancia de la APR</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Print Preview...</source>
        <translation>&amp;Vista preliminar...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Preview the printed Loan Estimate Figures and print them</source>
        <translation>Ver las Cifras de la Estimación del Préstamo tal como se imprimirán e imprimirlas</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Disclosed APR:</source>
        <translation>APR &amp;divulgada:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Disclosed APR in percent</source>
        <translation>APR divulgada, en porcentaje</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>percent</source>
        <translation>por ciento</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>No disclosure for these inputs: %1</source>
        <translation>No hay divulgación para estos datos: %1</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>No APR exists for these payments: %1</source>
        <translation>No existe una APR para estos pagos: %1</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>No APR exists, because the prepaid finance charges are not less than the loan amount.</source>
        <translation>No existe una tasa de porcentaje anual (APR), porque los cargos financieros prepagados no son menores que el monto del préstamo.</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Every fee is a finance charge.</source>
        <translation>Todos los cargos son cargos financieros.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Not finance charges: %1.</source>
        <translation>No son cargos financieros: %1.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>, </source>
        <comment>list</comment>
        <translation>, </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>None</source>
        <comment>no APR exists</comment>
        <translation>Ninguna</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>%1 min, %2 max</source>
        <comment>a range of payments</comment>
        <translation>%1 mín., %2 máx.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Year %1</source>
        <translation>Año %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Years %1–%2</source>
        <comment>a column of years</comment>
        <translation>Años %1–%2</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>%1, %2</source>
        <comment>a column&apos;s years, then a row&apos;s name</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>No loan has been calculated yet.</source>
        <translation>Todavía no se ha calculado ningún préstamo.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>No APR to check: the disclosure figures cannot be computed.</source>
        <translation>No hay APR que verificar: las cifras de la divulgación no se pueden calcular.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>%1 — %2</source>
        <comment>a verdict&apos;s word, then its sentence</comment>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <location line="-16"/>
        <source>Type the APR you were given to check it against this APR.</source>
        <translation>Escriba la APR que le dieron para compararla con esta APR.</translation>
    </message>
</context>
<context>
    <name>app::LoanWindow</name>
    <message>
        <location filename="../app/LoanWindow.cpp" line="+31"/>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Close this window</source>
        <translation>Cerrar esta ventana</translation>
    </message>
</context>
<context>
    <name>app::MainCommands</name>
    <message>
        <location filename="../app/MainCommands.cpp" line="+97"/>
        <source>&amp;Reset</source>
        <translation>&amp;Restablecer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Reset</source>
        <translation> Restablecer</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Prin&amp;t Setup...</source>
        <translation>&amp;Configurar impresora...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Printer Setup ...</source>
        <translation> Configurar impresora ...</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&amp;Print</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Print Preview ...</source>
        <translation> Vista preliminar ...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Print Preview</source>
        <translation>&amp;Vista preliminar</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Export Table...</source>
        <translation>&amp;Exportar tabla...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Save the table with its inputs as a CSV file ...</source>
        <translation> Guardar la tabla y sus datos como archivo CSV ...</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>&amp;Copy Table</source>
        <translation>&amp;Copiar tabla</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Copy the selected cells, or the whole table</source>
        <translation> Copiar las celdas seleccionadas o toda la tabla</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;AutoCalc Grid</source>
        <translation>&amp;Autocálculo de la tabla</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Click to turn on AutoCalc</source>
        <translation>Haga clic para activar el autocálculo</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+287"/>
        <source>Calculate</source>
        <translation>Calcular</translation>
    </message>
    <message>
        <location line="-286"/>
        <source> Calculate Results Table ...</source>
        <translation> Calcular la tabla de resultados ...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Calculate &amp;Table</source>
        <translation>Calcular &amp;tabla</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Itemize Fixed Fees</source>
        <translation>Detallar los cargos fijos</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Click to itemize fixed fees ...</source>
        <translation> Haga clic para detallar los cargos fijos ...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Itemize &amp;Fixed Fees...</source>
        <translation>&amp;Detallar cargos fijos...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Loan &amp;Calculations...</source>
        <translation>&amp;Cálculos del préstamo...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Amount financed, finance charge and the other disclosure figures ...</source>
        <translation> Monto financiado, cargos financieros y las demás cifras de la divulgación ...</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>&amp;Disclosure Inputs...</source>
        <translation>Dat&amp;os de la divulgación...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Fee treatment, mortgage insurance, escrow, rate plan and dates of the disclosure figures ...</source>
        <translation> Tratamiento de los cargos, seguro hipotecario, plica, plan de tasas y fechas de las cifras de la divulgación ...</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Amortization &amp;Schedule...</source>
        <translation>Tabla de &amp;amortización...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> The loan&apos;s payments month by month ...</source>
        <translation> Los pagos del préstamo, mes a mes ...</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>APR &amp;Verification...</source>
        <translation>&amp;Verificación de la APR...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Check a loan&apos;s disclosed APR, finance charge and total of payments ...</source>
        <translation> Comprobar la APR, el cargo por financiamiento y el total de pagos divulgados de un préstamo ...</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Compare &amp;Offers...</source>
        <translation>Compa&amp;rar ofertas...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Offers side by side: cost over time, the cheapest, the break-even ...</source>
        <translation> Ofertas una junto a otra: costo en el tiempo, la más barata, el punto de equilibrio ...</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>&amp;Extra Payments...</source>
        <translation>Pagos &amp;extraordinarios...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> What extra principal or biweekly payments save on the loan ...</source>
        <translation> Lo que ahorran en el préstamo el capital adicional o los pagos quincenales ...</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>&amp;Home Page</source>
        <translation>Página &amp;principal</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&amp;Tallowind Page</source>
        <translation>Página de &amp;Tallowind</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&amp;Freeware Page</source>
        <translation>Página de software &amp;gratuito</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&amp;Suggestion Box</source>
        <translation>&amp;Buzón de sugerencias</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&amp;Send Suggestions</source>
        <translation>&amp;Enviar sugerencias</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Contact &amp;Tech Support</source>
        <translation>Contactar al &amp;soporte técnico</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>&amp;Contents</source>
        <translation>&amp;Contenido</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Help ...</source>
        <translation> Ayuda ...</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>&amp;Search for Help On...</source>
        <translation>&amp;Buscar ayuda sobre...</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&amp;How to Use Help</source>
        <translation>Cómo &amp;usar la Ayuda</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Check for &amp;Update ...</source>
        <translation>Buscar ac&amp;tualizaciones ...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Check for Updates ...</source>
        <translation> Buscar actualizaciones ...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Check for &amp;New Version ...</source>
        <translation>Buscar una versión &amp;nueva ...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Disclaimer</source>
        <translation>Aviso legal</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Disclaimer ...</source>
        <translation> Aviso legal ...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Disclaimer...</source>
        <translation>Aviso &amp;legal...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;About...</source>
        <translation>&amp;Acerca de...</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Exit</source>
        <translation> Salir</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Edit</source>
        <translation>&amp;Edición</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Preferences</source>
        <translation>Pre&amp;ferencias</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Loan</source>
        <translation>&amp;Préstamo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Internet</source>
        <translation>&amp;Internet</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Corvander on the Web</source>
        <translation>&amp;Corvander en la Web</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Contact Corvander by &amp;Email</source>
        <translation>Contactar a Corvander por corr&amp;eo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Download Evaluation Software</source>
        <translation>&amp;Descargar software de evaluación</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>AutoCalc Grid:  OFF</source>
        <translation>Autocálculo:  NO</translation>
    </message>
</context>
<context>
    <name>app::ScheduleModel</name>
    <message>
        <location filename="../app/ScheduleModel.cpp" line="+50"/>
        <location line="+74"/>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <location line="-21"/>
        <source>Month</source>
        <translation>Mes</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Payment</source>
        <translation>Pago</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Interest</source>
        <translation>Intereses</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Principal</source>
        <translation>Capital</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Balance</source>
        <translation>Saldo</translation>
    </message>
</context>
<context>
    <name>app::TFixedFeesPanel</name>
    <message>
        <location filename="../app/TFixedFeesPanel.cpp" line="+26"/>
        <source>Origination Fees</source>
        <translation>Cargos de originación</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Points</source>
        <translation>Puntos</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Prepaid Interest</source>
        <translation>Intereses prepagados</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Insurance Premiums</source>
        <translation>Primas de seguro</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Buydown Funds</source>
        <translation>Fondos de reducción</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Flood Check Fee</source>
        <translation>Zona inundable</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tax Servicing Fee</source>
        <translation>Servicio de impuestos</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Other Fees</source>
        <translation>Otros cargos</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Fixed Fees Entry</source>
        <translation>Detalle de cargos fijos</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>TOTAL</source>
        <translation>TOTAL</translation>
    </message>
    <message>
        <location line="+4"/>
        <source> &amp;OK</source>
        <translation> Acep&amp;tar</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Click to close Fixed Fees Entry</source>
        <translation>Haga clic para cerrar el detalle de cargos fijos</translation>
    </message>
</context>
<context>
    <name>app::TableExport</name>
    <message>
        <location filename="../app/TableExport.cpp" line="+20"/>
        <source>Purchase Price</source>
        <translation>Precio de compra</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Percent Down</source>
        <translation>% de pago inicial</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Term in Years</source>
        <translation>Plazo en años</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Interest Rate</source>
        <translation>Tasa de interés</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Down Payment</source>
        <translation>Pago inicial</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Loan Amount</source>
        <translation>Monto del préstamo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Payment (P&amp;I)</source>
        <translation>Pago (C&amp;I)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Total Fixed Fees</source>
        <translation>Total cargos fijos</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>APR</source>
        <translation>APR</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Export Table</source>
        <translation>Exportar la tabla</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>apr-table.csv</source>
        <translation>tabla-de-apr.csv</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>Information</source>
        <translation>Información</translation>
    </message>
</context>
<context>
    <name>app::TfrmMain</name>
    <message>
        <location filename="../app/TfrmMain.cpp" line="+130"/>
        <location line="+49"/>
        <location line="+7"/>
        <location line="+3"/>
        <source>Information</source>
        <translation>Información</translation>
    </message>
    <message>
        <location filename="../app/TfrmMainLayout.cpp" line="+37"/>
        <source>Tool bar</source>
        <translation>Barra de herramientas</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>APR table</source>
        <translation>Tabla de APR</translation>
    </message>
    <message>
        <location line="+12"/>
        <source> Welcome to Tallowind by Corvander Software, LLC!</source>
        <translation> ¡Bienvenido a Tallowind, de Corvander Software, LLC!</translation>
    </message>
</context>
<context>
    <name>calc::AprTable</name>
    <message>
        <location filename="../platform/core/Translations.cpp" line="+72"/>
        <source>Loan / Fees</source>
        <translation>Monto/Cargos</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>  IR %  </source>
        <translation>  TI %  </translation>
    </message>
</context>
<context>
    <name>calc::FlowsText</name>
    <message>
        <location filename="../calc/FlowsText.h" line="+28"/>
        <source>1/8 point</source>
        <translation>1/8 de punto</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>1/4 point</source>
        <translation>1/4 de punto</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>APR %1 % is accurate: within %2 of the actual %3 % (%4)</source>
        <translation>La APR de %1 % es exacta: dentro de %2 de la real de %3 % (%4)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>APR %1 % is not accurate: %2 point from the actual %3 %, more than %4 (%5)</source>
        <translation>La APR de %1 % no es exacta: a %2 puntos de la real de %3 %, más de %4 (%5)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>APR %1 % is accurate: it is the %2 % that results from the disclosed finance charge, which is accurate; the actual APR is %3 % (%4)</source>
        <translation>La APR de %1 % es exacta: es la de %2 % que resulta del cargo financiero divulgado, que es exacto; la APR real es de %3 % (%4)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>APR %1 % is accurate: it errs in the direction of the finance charge and is closer to the actual %2 % than the %3 % that results from the disclosed finance charge (%4)</source>
        <translation>La APR de %1 % es exacta: yerra en el sentido del cargo financiero y está más cerca de la real de %2 % que la de %3 % que resulta del cargo financiero divulgado (%4)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Finance charge</source>
        <translation>Cargo financiero</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Total of payments</source>
        <translation>Total de pagos</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 %2 is accurate: %3 the actual %4, tolerance %5 (%6)</source>
        <translation>%1 de %2 es exacto: %3 la cifra real de %4, tolerancia de %5 (%6)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 %2 is not accurate: %3 the actual %4, tolerance %5 (%6)</source>
        <translation>%1 de %2 no es exacto: %3 la cifra real de %4, tolerancia de %5 (%6)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 below</source>
        <translation>%1 por debajo de</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 above</source>
        <translation>%1 por encima de</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>equal to</source>
        <translation>igual a</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Accurate</source>
        <translation>Exacto</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Not accurate</source>
        <translation>No exacto</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>regular</source>
        <translation>regular</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>irregular</source>
        <translation>irregular</translation>
    </message>
</context>
<context>
    <name>dialogs</name>
    <message>
        <location filename="../dialogs/Frames.h" line="+95"/>
        <source> &amp;OK</source>
        <translation> &amp;Aceptar</translation>
    </message>
</context>
<context>
    <name>dialogs::TAboutBox</name>
    <message>
        <location filename="../dialogs/TAboutBox.cpp" line="+33"/>
        <source>APR spread tables for mortgage loans</source>
        <translation>Tablas de APR para hipotecas</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Version:</source>
        <translation>Versión:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Compile Date:</source>
        <translation>Compilación:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Visit Corvander&apos; website at:</source>
        <translation>Sitio web de Corvander:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Click to visit Corvander Software&apos;s website ...</source>
        <translation>Haga clic para visitar el sitio web de Corvander Software...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> Close About Window</source>
        <translation> Cerrar la ventana Acerca de</translation>
    </message>
    <message>
        <location line="+10"/>
        <source> About Tallowind, %1</source>
        <translation> Acerca de Tallowind, %1</translation>
    </message>
</context>
<context>
    <name>dialogs::TSplashScreen</name>
    <message>
        <location filename="../dialogs/TSplashScreen.cpp" line="+35"/>
        <source>Mortgage APR spread calculator</source>
        <translation>Calculadora de APR para hipotecas</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Version %1 - %2</source>
        <translation>Versión %1 - %2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>All rights reserved. Freeware: see the disclaimer before use.</source>
        <translation>Todos los derechos reservados. Programa gratuito: lea el aviso legal.</translation>
    </message>
</context>
<context>
    <name>dialogs::TfrmDisclaim</name>
    <message>
        <location filename="../dialogs/TfrmDisclaim.cpp" line="+12"/>
        <source>Disclaimer</source>
        <translation>Aviso legal</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>NOTE:  While effort was made to ensure the accuracy of these calculations,</source>
        <translation>NOTA:  Aunque se procuró que estos cálculos fueran exactos,</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>there is  NO WARRANTY,  expressed or implied, for the accuracy or applicability of this information to your particular financial question.</source>
        <translation>NO HAY  GARANTÍA,  expresa ni implícita, de la exactitud ni de la aplicación de esta información a su caso financiero particular.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Please consult your own financial advisor before making any financial decision.</source>
        <translation>Consulte a su asesor financiero antes de tomar una decisión financiera.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source> Close Disclaimer window.</source>
        <translation> Cerrar el aviso legal.</translation>
    </message>
</context>
<context>
    <name>dialogs::TfrmUpdate</name>
    <message>
        <location filename="../dialogs/TfrmUpdate.cpp" line="+26"/>
        <source>Corvander Software, LLC&apos;s Update Wizard</source>
        <translation>Actualizaciones de Corvander Software, LLC</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Current Application</source>
        <translation>Aplicación actual</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Application Name:</source>
        <translation>Nombre de la aplicación:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Developer:</source>
        <translation>Desarrollador:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Your Current Version:</source>
        <translation>Su versión actual:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Current Compile Date:</source>
        <translation>Fecha de compilación:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Update Status:  Unknown</source>
        <translation>Estado de actualización:  Desconocido</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Newest Version on Server:</source>
        <translation>Versión en el servidor:</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+2"/>
        <source>Status Unknown</source>
        <translation>Desconocido</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>New Version Compile Date:</source>
        <translation>Fecha de la nueva versión:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source> &amp;Retrieve Update</source>
        <translation> &amp;Obtener versión</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Retrieve Update ...</source>
        <translation>Obtener la actualización...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source> &amp;Close Update Wizard</source>
        <translation> &amp;Cerrar asistente</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Close Update Center</source>
        <translation>Cerrar el centro de actualizaciones</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Get Info failed due to:<byte value="xd"/>
</source>
        <translation>No se pudo obtener la información:<byte value="xd"/>
</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Update Information</source>
        <translation>Información de actualización</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>No Updated Version Available</source>
        <translation>No hay una versión más reciente</translation>
    </message>
</context>
<context>
    <name>platform::Export</name>
    <message>
        <location filename="../platform/widgets/MessageBox.cpp" line="+93"/>
        <source>CSV files (*.csv)</source>
        <translation>Archivos CSV (*.csv)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>All files (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 ya existe.
¿Desea reemplazarlo?</translation>
    </message>
</context>
<context>
    <name>platform::HelpViewer</name>
    <message>
        <location filename="../platform/widgets/HelpViewer.cpp" line="+27"/>
        <source>&lt;h1&gt;How to Use Help&lt;/h1&gt;
&lt;p&gt;The help window has two parts. On the right stands the help text; links in it take you to
other topics, and the &lt;b&gt;Back&lt;/b&gt; and &lt;b&gt;Forward&lt;/b&gt; mouse buttons (or Alt+Left and Alt+Right)
retrace your steps.&lt;/p&gt;
&lt;p&gt;On the left stands the keyword index: the topics, the program&apos;s commands and its keys. Type
the first letters of a word into the field above it: the list shows only the keywords that
contain what you typed. Double-click a keyword, or select it and press Enter, to show its
topic.&lt;/p&gt;
&lt;p&gt;Choose &lt;b&gt;Contents&lt;/b&gt; from the program&apos;s Help menu (or press F1) to return to the start of
the help text. Esc or the &lt;b&gt;Close&lt;/b&gt; button closes the help window; it also closes with the
program.&lt;/p&gt;</source>
        <translation>&lt;h1&gt;Cómo usar la Ayuda&lt;/h1&gt;
&lt;p&gt;La ventana de ayuda tiene dos partes. A la derecha está el texto de ayuda; sus vínculos
llevan a otros temas, y los botones &lt;b&gt;Atrás&lt;/b&gt; y &lt;b&gt;Adelante&lt;/b&gt; del mouse (o Alt+Izquierda y
Alt+Derecha) recorren de nuevo el camino.&lt;/p&gt;
&lt;p&gt;A la izquierda está el índice de palabras clave: los temas, los comandos del programa y sus
teclas. Escriba las primeras letras de una palabra en el campo de arriba: la lista muestra solo
las palabras clave que contienen lo que escribió. Haga doble clic en una palabra clave, o
selecciónela y presione Entrar, para mostrar su tema.&lt;/p&gt;
&lt;p&gt;Elija &lt;b&gt;Contenido&lt;/b&gt; en el menú Ayuda del programa (o presione F1) para volver al comienzo
del texto de ayuda. Esc o el botón &lt;b&gt;Cerrar&lt;/b&gt; cierra la ventana de ayuda, que también se
cierra con el programa.&lt;/p&gt;</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>%1 Help</source>
        <translation>Ayuda de %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&amp;Type a keyword:</source>
        <translation>&amp;Escriba una palabra clave:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Keyword</source>
        <translation>Palabra clave</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Keyword index</source>
        <translation>Índice de palabras clave</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Help text</source>
        <translation>Texto de ayuda</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>%1.%2</source>
        <comment>the help file in this language, beside the English one; %1 is its name without the extension, %2 the extension</comment>
        <translation>%1_es.%2</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Cannot open the help file %1.

Reinstalling the program puts it back beside the program.</source>
        <translation>No se puede abrir el archivo de ayuda %1.

Si reinstala el programa, el archivo volverá a estar junto al programa.</translation>
    </message>
</context>
<context>
    <name>platform::ProfileFile</name>
    <message>
        <location filename="../platform/core/ProfileFile.cpp" line="+221"/>
        <source>Unable to write to %1</source>
        <translation>No se puede escribir en %1</translation>
    </message>
</context>
<context>
    <name>platform::SaveFile</name>
    <message>
        <location filename="../platform/core/SaveFile.cpp" line="+15"/>
        <source>%1 cannot be written: %2.</source>
        <translation>No se puede escribir %1: %2.</translation>
    </message>
</context>
<context>
    <name>platform::TWebFileInfo</name>
    <message>
        <location filename="../platform/update/WebFileInfo.cpp" line="+157"/>
        <source>The update page carries no signature, so nothing on it can be shown to come from the maker.</source>
        <translation>La página de actualización no lleva firma, así que nada de ella puede mostrarse como del fabricante.</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>The update page offers version %1, older than version %2, which it offered before: it may be an old copy.</source>
        <translation>La página de actualización ofrece la versión %1, anterior a la versión %2, que ofreció antes: puede ser una copia antigua.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>The update page at %1 redirects in a loop.</source>
        <translation>La página de actualización en %1 redirige en un ciclo.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The update page redirects more than %1 times.</source>
        <translation>La página de actualización redirige más de %1 veces.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Getting update information from %1 ...</source>
        <translation>Obteniendo la información de actualización de %1...</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>The update page redirects to %1, which is not a secure web address.</source>
        <translation>La página de actualización redirige a %1, que no es una dirección web segura.</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Getting the read-me from %1 ...</source>
        <translation>Obteniendo el archivo Léame de %1...</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The read-me is not the one the maker signed.</source>
        <translation>El archivo Léame no es el que firmó el fabricante.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The update could not be downloaded:
%1</source>
        <translation>No se pudo descargar la actualización:
%1</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>Could not get the update information:
%1</source>
        <translation>No se pudo obtener la información de actualización:
%1</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>Starting the update failed: %1</source>
        <translation>No se pudo iniciar la actualización: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The update is saved as %1.</source>
        <translation>La actualización está guardada como %1.</translation>
    </message>
    <message>
        <location line="-217"/>
        <source>The update page&apos;s signature does not show that this update, with these entries, comes from the maker.</source>
        <translation>La firma de la página de actualización no demuestra que esta actualización, con estos datos, provenga del fabricante.</translation>
    </message>
    <message>
        <location line="+137"/>
        <source>The update is larger than the %L1 bytes allowed.</source>
        <translation>La actualización supera los %L1 bytes permitidos.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Downloading %1 ...</source>
        <translation>Descargando %1...</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>The downloaded file is not the one the maker signed.</source>
        <translation>El archivo descargado no es el que firmó el fabricante.</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>No update is available.
You have version %1; the newest is %2.</source>
        <translation>No hay ninguna actualización disponible.
Usted tiene la versión %1; la más reciente es la %2.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>You have version %1.
Version %2 is available.</source>
        <translation>Usted tiene la versión %1.
La versión %2 está disponible.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>

Do you want to read about the new version?</source>
        <translation>

¿Desea leer acerca de la nueva versión?</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>

Do you want to download the update?</source>
        <translation>

¿Desea descargar la actualización?</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Application files (*.EXE)</source>
        <translation>Archivos de aplicación (*.EXE)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Zipped files (*.ZIP)</source>
        <translation>Archivos comprimidos (*.ZIP)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>All files (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Save the update as</source>
        <translation>Guardar la actualización como</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Install the update now? This will close %1.</source>
        <translation>¿Desea instalar la actualización ahora? Se cerrará %1.</translation>
    </message>
</context>
<context>
    <name>platform::UpdateManifest</name>
    <message>
        <location filename="../platform/update/UpdateManifest.cpp" line="+90"/>
        <source>The update&apos;s address names no file.</source>
        <translation>La dirección de la actualización no nombra ningún archivo.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The update&apos;s file name is longer than %1 bytes.</source>
        <translation>El nombre de archivo de la actualización tiene más de %1 bytes.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The update&apos;s file name holds a path separator.</source>
        <translation>El nombre de archivo de la actualización contiene un separador de ruta.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The update&apos;s file name begins with a dot.</source>
        <translation>El nombre de archivo de la actualización empieza con un punto.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The update&apos;s file name holds an invisible or direction-changing character (%1).</source>
        <translation>El nombre de archivo de la actualización contiene un carácter invisible o que cambia la dirección del texto (%1).</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The update&apos;s version is not made of dotted whole numbers (such as 1.0.02).</source>
        <translation>La versión de la actualización no está formada por números enteros separados por puntos (como 1.0.02).</translation>
    </message>
    <message>
        <location line="+16"/>
        <location line="+96"/>
        <source>The update page&apos;s expiry is not a date of the form YYYY-MM-DD.</source>
        <translation>La fecha de caducidad de la página de actualización no tiene la forma AAAA-MM-DD.</translation>
    </message>
    <message>
        <location line="-92"/>
        <source>The update page expired on %1.</source>
        <translation>La página de actualización caducó el %1.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The update page is signed to be good until %1, more than %2 days ahead.</source>
        <translation>La página de actualización está firmada como válida hasta el %1, más de %2 días en adelante.</translation>
    </message>
    <message>
        <location line="+81"/>
        <source>The update names no product.</source>
        <translation>La actualización no nombra ningún producto.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The update&apos;s date holds an invisible or direction-changing character (%1).</source>
        <translation>La fecha de la actualización contiene un carácter invisible o que cambia la dirección del texto (%1).</translation>
    </message>
</context>
<context>
    <name>platform::UpdatePackage</name>
    <message>
        <location filename="../platform/update/UpdatePackage.cpp" line="+39"/>
        <source>cannot make %1</source>
        <translation>no se puede crear %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>cannot make %1: %2</source>
        <translation>no se puede crear %1: %2</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>%1 does not let programs run (it is mounted noexec)</source>
        <translation>%1 no permite ejecutar programas (está montada con noexec)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>cannot make a folder in %1: %2</source>
        <translation>no se puede crear una carpeta en %1: %2</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Cannot make a private folder from which the update can run: %1.</source>
        <translation>No se puede crear una carpeta privada desde la que pueda ejecutarse la actualización: %1.</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+22"/>
        <source>Cannot write the download: %1</source>
        <translation>No se puede escribir la descarga: %1</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Cannot save %1: %2</source>
        <translation>No se puede guardar %1: %2</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>No program is set to open files of this type.</source>
        <translation>No hay ningún programa configurado para abrir archivos de este tipo.</translation>
    </message>
</context>
<context>
    <name>platform::UpdateTransfer</name>
    <message>
        <location filename="../platform/update/UpdateTransfer.cpp" line="+58"/>
        <source>The update page names no address for it.</source>
        <translation>La página de actualización no indica ninguna dirección para ello.</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+12"/>
        <source>%1 is not a web address.</source>
        <translation>%1 no es una dirección web.</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>%1 is not a secure web address, but the update page is.</source>
        <translation>%1 no es una dirección web segura, pero la página de actualización sí lo es.</translation>
    </message>
    <message>
        <location line="+12"/>
        <location line="+29"/>
        <source>Reading %1 took longer than the time allowed.</source>
        <translation>La lectura de %1 tardó más del tiempo permitido.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Cancelled.</source>
        <translation>Cancelado.</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>%1 announces its length unclearly (Content-Length: %2).</source>
        <translation>%1 anuncia su longitud de forma confusa (Content-Length: %2).</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 announces both a length and chunks.</source>
        <translation>%1 anuncia a la vez una longitud y fragmentos.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 does not announce its length, so its end cannot be checked.</source>
        <translation>%1 no anuncia su longitud, así que no se puede comprobar su final.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 announces %L2 bytes, more than the %L3 allowed.</source>
        <translation>%1 anuncia %L2 bytes, más de los %L3 permitidos.</translation>
    </message>
    <message>
        <location line="+15"/>
        <location line="+7"/>
        <source>%1 sent more than the %L2 bytes allowed.</source>
        <translation>%1 envió más de los %L2 bytes permitidos.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Cannot write what %1 sends: %2</source>
        <translation>No se puede escribir lo que envía %1: %2</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>%1 redirects to %2, which is not a secure web address.</source>
        <translation>%1 redirige a %2, que no es una dirección web segura.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 redirects more than %2 times.</source>
        <translation>%1 redirige más de %2 veces.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>%1 sent less than %L2 bytes in %3 seconds.</source>
        <translation>%1 envió menos de %L2 bytes en %3 segundos.</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>The answer from %1 ended after %L2 of the %L3 bytes it announced.</source>
        <translation>La respuesta de %1 terminó después de %L2 de los %L3 bytes que anunció.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>No answer from %1.</source>
        <translation>No hubo respuesta de %1.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Reading %1 failed.</source>
        <translation>No se pudo leer %1.</translation>
    </message>
</context>
<context>
    <name>print</name>
    <message>
        <location filename="../print/engine/Report.cpp" line="+169"/>
        <source>The printer did not take a new page.</source>
        <translation>La impresora no aceptó una página nueva.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Printing did not finish.</source>
        <translation>La impresión no terminó.</translation>
    </message>
</context>
<context>
    <name>print::PrinterSetupDialog</name>
    <message>
        <location filename="../print/ui/PrinterSetup.cpp" line="+37"/>
        <source>APR Chart.pdf</source>
        <translation>Tabla de APR.pdf</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Printer Setup</source>
        <translation>Configurar impresora</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>PDF file</source>
        <translation>Archivo PDF</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Browse...</source>
        <translation>E&amp;xaminar...</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Printer</source>
        <translation>Impresora</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Name:</source>
        <translation>&amp;Nombre:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;File:</source>
        <translation>&amp;Archivo:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Paper</source>
        <translation>Papel</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Si&amp;ze:</source>
        <translation>&amp;Tamaño:</translation>
    </message>
    <message>
        <location line="+72"/>
        <source>Print to File</source>
        <translation>Imprimir a un archivo</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>PDF files (*.pdf)</source>
        <translation>Archivos PDF (*.pdf)</translation>
    </message>
</context>
<context>
    <name>print::ReportPreview</name>
    <message>
        <location filename="../print/ui/ReportPreview.cpp" line="+51"/>
        <source>Page preview</source>
        <translation>Vista previa de la página</translation>
    </message>
</context>
<context>
    <name>print::ReportPrinter</name>
    <message>
        <location filename="../print/ui/ReportPrinter.cpp" line="+15"/>
        <source>Preparing report %1</source>
        <translation>Preparando el informe %1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Printing report %1</source>
        <translation>Imprimiendo el informe %1</translation>
    </message>
    <message>
        <location filename="../print/engine/PdfFile.cpp" line="+120"/>
        <location filename="../print/ui/ReportPrinter.cpp" line="+59"/>
        <source>The chart could not be written.</source>
        <translation>No se pudo escribir la tabla.</translation>
    </message>
    <message>
        <location filename="../print/ui/ReportPrinter.cpp" line="+3"/>
        <location line="+6"/>
        <source>No printer is available.</source>
        <translation>No hay ninguna impresora disponible.</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>The printer %1 could not be opened.</source>
        <translation>No se pudo abrir la impresora %1.</translation>
    </message>
    <message>
        <location filename="../print/engine/PdfFile.cpp" line="+20"/>
        <location filename="../print/ui/ReportPrinter.cpp" line="+10"/>
        <source>%1 cannot be written: %2.</source>
        <translation>No se puede escribir %1: %2.</translation>
    </message>
    <message>
        <location filename="../print/ui/ReportPrinter.cpp" line="+5"/>
        <source>%1 cannot be written.</source>
        <translation>No se puede escribir %1.</translation>
    </message>
</context>
<context>
    <name>print::TfrmPreview</name>
    <message>
        <location filename="../print/ui/TfrmPreview.cpp" line="+41"/>
        <location line="+121"/>
        <source>Page %1 of %2</source>
        <translation>Página %1 de %2</translation>
    </message>
    <message>
        <location line="-95"/>
        <source> Display previous page</source>
        <translation> Mostrar la página anterior</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Display next page</source>
        <translation> Mostrar la página siguiente</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Displays full page in window</source>
        <translation> Muestra la página completa en la ventana</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Zoom &amp;Out</source>
        <translation> &amp;Alejar</translation>
    </message>
    <message>
        <location line="+3"/>
        <source> Displays page at actual size</source>
        <translation> Muestra la página en su tamaño real</translation>
    </message>
    <message>
        <location line="+0"/>
        <source> &amp;100%</source>
        <translation> &amp;100%</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> Fits width of page into window</source>
        <translation> Ajusta el ancho de la página a la ventana</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Zoom &amp;In</source>
        <translation> Ace&amp;rcar</translation>
    </message>
    <message>
        <location line="+3"/>
        <source> Print the document</source>
        <translation> Imprimir el documento</translation>
    </message>
    <message>
        <location line="+0"/>
        <source> &amp;Print</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> Close Print Preview</source>
        <translation> Cerrar la vista preliminar</translation>
    </message>
    <message>
        <location line="+0"/>
        <source> &amp;Close</source>
        <translation> &amp;Cerrar</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Print Preview - %1</source>
        <translation>Vista preliminar - %1</translation>
    </message>
</context>
<context>
    <name>product</name>
    <message>
        <location filename="../platform/widgets/Application.cpp" line="+28"/>
        <location filename="../product/Product.h" line="+66"/>
        <source>An unidentified error has occurred.</source>
        <translation>Se produjo un error no identificado.</translation>
    </message>
    <message>
        <location filename="../product/Product.h" line="-46"/>
        <source>April 12, 2000</source>
        <translation>12 de abril de 2000</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>All rights reserved.</source>
        <translation>Todos los derechos reservados.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Corvander Software, LLC writes small, exact financial calculators for home buyers, loan officers and everyone who compares loans.</source>
        <translation>Corvander Software, LLC crea calculadoras financieras pequeñas y exactas para compradores de vivienda, oficiales de préstamos y todo el que compara préstamos.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Chart of Annual Percentage Rates</source>
        <translation>Tabla de tasas de porcentaje anual</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Results of this calculation cannot be determined
<byte value="xd"/>using the values you have entered.
<byte value="xd"/>
<byte value="xd"/>Please try again with different values.</source>
        <translation>No se pueden determinar los resultados de este cálculo
<byte value="xd"/>con los valores que usted ingresó.
<byte value="xd"/>
<byte value="xd"/>Intente de nuevo con otros valores.</translation>
    </message>
</context>
<context>
    <name>report::AprVerificationReport</name>
    <message>
        <location filename="../report/AprVerificationReport.cpp" line="+195"/>
        <location line="+14"/>
        <source>APR Verification</source>
        <translation>Verificación de la APR</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Advance</source>
        <translation>Desembolso</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Payment</source>
        <translation>Pago</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>day</source>
        <translation>día</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>week</source>
        <translation>semana</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>2 weeks</source>
        <translation>2 semanas</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>4 weeks</source>
        <translation>4 semanas</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>semimonth</source>
        <translation>quincena</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>month</source>
        <translation>mes</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>2 months</source>
        <translation>2 meses</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>quarter</source>
        <translation>trimestre</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>6 months</source>
        <translation>6 meses</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>year</source>
        <translation>año</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>not disclosed</source>
        <translation>no divulgado</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Inputs</source>
        <translation>Datos</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Case:</source>
        <translation>Caso:</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+56"/>
        <source>Unit-period:</source>
        <translation>Período unitario:</translation>
    </message>
    <message>
        <location line="-55"/>
        <source>Automatic</source>
        <translation>Automático</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Disclosure (1026.18(d), 1026.38(o))</source>
        <translation>Divulgación (1026.18(d), 1026.38(o))</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Rescission (1026.23(g)(1))</source>
        <translation>Rescisión (1026.23(g)(1))</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Refinance rescission (1026.23(g)(2))</source>
        <translation>Rescisión de refinanciamiento (1026.23(g)(2))</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Foreclosure (1026.23(h)(2))</source>
        <translation>Ejecución hipotecaria (1026.23(h)(2))</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Context:</source>
        <translation>Contexto:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Secured by a dwelling:</source>
        <translation>Garantizado por una vivienda:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Note amount:</source>
        <translation>Monto del pagaré:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 (the sum of the advances)</source>
        <translation>%1 (la suma de los desembolsos)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Disclosed APR:</source>
        <translation>APR divulgada:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Disclosed finance charge:</source>
        <translation>Cargo financiero divulgado:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Disclosed total of payments:</source>
        <translation>Total de pagos divulgado:</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+61"/>
        <source>No.</source>
        <translation>N.º</translation>
    </message>
    <message>
        <location line="-61"/>
        <location line="+61"/>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <location line="-61"/>
        <source>t, f</source>
        <translation>t, f</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+61"/>
        <source>Amount</source>
        <translation>Monto</translation>
    </message>
    <message>
        <location line="-60"/>
        <source>Count</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Every</source>
        <translation>Cada</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Day</source>
        <translation>Día</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>15th and end</source>
        <translation>15 y fin de mes</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>end</source>
        <translation>fin de mes</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Advances</source>
        <translation>Desembolsos</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Payments</source>
        <translation>Pagos</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Results</source>
        <translation>Resultados</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>APR:</source>
        <translation>APR:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>1 month</source>
        <translation>1 mes</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 months</source>
        <translation>%1 meses</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>1 day</source>
        <translation>1 día</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 days</source>
        <translation>%1 días</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1, %2 a year</source>
        <translation>%1, %2 al año</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Amount financed:</source>
        <translation>Monto financiado:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Finance charge:</source>
        <translation>Cargo financiero:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Total of payments:</source>
        <translation>Total de pagos:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Transaction:</source>
        <translation>Operación:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Verdicts</source>
        <translation>Veredictos</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>No figure was disclosed: there is nothing to judge.</source>
        <translation>No se divulgó ninguna cifra: no hay nada que juzgar.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Flows (%1)</source>
        <translation>Flujos (%1)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Kind</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>t</source>
        <translation>t</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>f</source>
        <translation>f</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Printed on %1</source>
        <translation>Impreso el %1</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>%1 (continued)</source>
        <translation>%1 (continuación)</translation>
    </message>
</context>
<context>
    <name>report::CompareOffersReport</name>
    <message>
        <location filename="../report/CompareOffersReport.cpp" line="+95"/>
        <location line="+13"/>
        <source>Compare Offers</source>
        <translation>Comparar ofertas</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>month %1</source>
        <translation>mes %1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>none</source>
        <translation>ninguno</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Cheapest</source>
        <translation>La más barata</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Loan amount</source>
        <translation>Monto del préstamo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>1 year</source>
        <translation>1 año</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 years</source>
        <translation>%1 años</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Term</source>
        <translation>Plazo</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Cost at %1</source>
        <comment>a span of years</comment>
        <translation>Costo a %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cheapest at %1</source>
        <comment>a span of years</comment>
        <translation>La más barata a %1</translation>
    </message>
    <message>
        <location line="-18"/>
        <source>Interest rate</source>
        <translation>Tasa de interés</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Upfront costs</source>
        <translation>Costos iniciales</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Mortgage insurance a month</source>
        <translation>Seguro hipotecario al mes</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Monthly payment</source>
        <translation>Pago mensual</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>APR</source>
        <translation>APR</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>In 5 Years: paid</source>
        <translation>En 5 años: pagado</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>In 5 Years: principal paid off</source>
        <translation>En 5 años: capital amortizado</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Break-even against %1</source>
        <translation>Punto de equilibrio frente a %1</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Printed on %1</source>
        <translation>Impreso el %1</translation>
    </message>
</context>
<context>
    <name>report::CostChart</name>
    <message>
        <location filename="../report/CostChart.cpp" line="+118"/>
        <source>Cost</source>
        <translation>Costo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Years</source>
        <translation>Años</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>Horizon</source>
        <translation>Horizonte</translation>
    </message>
</context>
<context>
    <name>report::LoanEstimateReport</name>
    <message>
        <location filename="../report/LoanEstimateReport.cpp" line="+129"/>
        <location line="+14"/>
        <source>Loan Estimate Figures</source>
        <translation>Cifras de la Estimación del Préstamo</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>Loan</source>
        <translation>Préstamo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Purchase Price</source>
        <translation>Precio de compra</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Loan Amount</source>
        <translation>Monto del préstamo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Loan Term</source>
        <translation>Plazo del préstamo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>1 year</source>
        <translation>1 año</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 years</source>
        <translation>%1 años</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>1 month</source>
        <translation>1 mes</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 months</source>
        <translation>%1 meses</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 – %2</source>
        <translation>%1 – %2</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>%1 for %2</source>
        <translation>%1 durante %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1, then %2</source>
        <translation>%1, luego %2</translation>
    </message>
    <message>
        <location line="-2"/>
        <location line="+5"/>
        <location line="+10"/>
        <source>Interest Rate</source>
        <translation>Tasa de interés</translation>
    </message>
    <message>
        <location line="-10"/>
        <source>%1 for %2, then adjusting every %3</source>
        <translation>%1 durante %2, luego ajustable cada %3</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Fully Indexed Rate</source>
        <translation>Tasa totalmente indexada</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Adjustment Caps (first, later, lifetime)</source>
        <translation>Límites de ajuste (primero, siguientes, vitalicio)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 / %2 / %3 points</source>
        <translation>%1 / %2 / %3 puntos</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Loan Calculations</source>
        <translation>Cálculos del préstamo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Total of Payments</source>
        <translation>Total de pagos</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Finance Charge</source>
        <translation>Cargos financieros</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Amount Financed</source>
        <translation>Monto financiado</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Annual Percentage Rate (APR)</source>
        <translation>Tasa de porcentaje anual (APR)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Total Interest Percentage (TIP)</source>
        <translation>Porcentaje total de intereses (TIP)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Projected Payments</source>
        <translation>Pagos proyectados</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Payment Calculation</source>
        <translation>Cálculo del pago</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Principal &amp; Interest</source>
        <translation>Capital e intereses</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mortgage Insurance</source>
        <translation>Seguro hipotecario</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Estimated Escrow</source>
        <translation>Plica estimada</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Estimated Total Monthly Payment</source>
        <translation>Pago mensual total estimado</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Year %1</source>
        <translation>Año %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Years %1 – %2</source>
        <translation>Años %1 – %2</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Estimated Taxes, Insurance &amp; Assessments</source>
        <translation>Impuestos, seguro y tasaciones estimados</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 a month</source>
        <translation>%1 al mes</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>In 5 Years</source>
        <translation>En 5 años</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paid in principal, interest, mortgage insurance and loan costs</source>
        <translation>Pagado en capital, intereses, seguro hipotecario y costos del préstamo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Principal paid off</source>
        <translation>Capital liquidado</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+5"/>
        <source>Cash to Close</source>
        <translation>Efectivo para el cierre</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>Total Closing Costs</source>
        <translation>Costos de cierre totales</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Down Payment</source>
        <translation>Pago inicial</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Deposit</source>
        <translation>Depósito</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Seller Credits</source>
        <translation>Créditos del vendedor</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Origination Fees</source>
        <translation>Cargos de originación</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Points</source>
        <translation>Puntos</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Prepaid Interest</source>
        <translation>Intereses prepagados</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Insurance Premiums</source>
        <translation>Primas de seguro</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Buydown Funds</source>
        <translation>Fondos de reducción de tasa</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Flood Check Fee</source>
        <translation>Cargo por zona inundable</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Tax Servicing Fee</source>
        <translation>Cargo por servicio de impuestos</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Other Fees</source>
        <translation>Otros cargos</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Every fee item is a finance charge.</source>
        <translation>Todos los cargos son cargos financieros.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fee items that are not finance charges: %1.</source>
        <translation>Cargos que no son cargos financieros: %1.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Printed on %1</source>
        <translation>Impreso el %1</translation>
    </message>
</context>
<context>
    <name>report::PageNumber</name>
    <message>
        <location filename="../report/PageNumber.cpp" line="+25"/>
        <source>Page %1 of %2</source>
        <translation>Página %1 de %2</translation>
    </message>
</context>
<context>
    <name>report::ScheduleReport</name>
    <message>
        <location filename="../report/ScheduleReport.cpp" line="+91"/>
        <location line="+14"/>
        <source>Amortization Schedule</source>
        <translation>Tabla de amortización</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Month</source>
        <translation>Mes</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Payment</source>
        <translation>Pago</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Interest</source>
        <translation>Intereses</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Principal</source>
        <translation>Capital</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Balance</source>
        <translation>Saldo</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Printed at %1 %2</source>
        <translation>Impreso el %1 a las %2</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Purchase Price:</source>
        <translation>Precio de compra:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Down Payment:</source>
        <translation>Pago inicial:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Loan Amount:</source>
        <translation>Monto del préstamo:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Loan Term:</source>
        <translation>Plazo del préstamo:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 Year</source>
        <translation>%1 año</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 Years</source>
        <translation>%1 años</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Interest Rate:</source>
        <translation>Tasa de interés:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Monthly Payment:</source>
        <translation>Pago mensual:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Total Fixed Fees:</source>
        <translation>Total de cargos fijos:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>APR:</source>
        <translation>APR:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Amount Financed:</source>
        <translation>Monto financiado:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Finance Charge:</source>
        <translation>Cargos financieros:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Total of Payments:</source>
        <translation>Total de pagos:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Total Interest Percentage (TIP):</source>
        <translation>Porcentaje total de intereses (TIP):</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Paid in 5 Years:</source>
        <translation>Pagado en 5 años:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Principal Paid Off in 5 Years:</source>
        <translation>Capital liquidado en 5 años:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Final Payment:</source>
        <translation>Pago final:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Number of Payments:</source>
        <translation>Número de pagos:</translation>
    </message>
</context>
<context>
    <name>report::TQRAPRChart</name>
    <message>
        <location filename="../report/TQRAPRChart.cpp" line="+51"/>
        <source>of Annual Percentage Rates</source>
        <translation>de tasas de porcentaje anual</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Mortgage Loan Variables</source>
        <translation>Datos del préstamo hipotecario</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fixed Fees</source>
        <translation>Cargos fijos</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Purchase Price:</source>
        <translation>Precio de compra:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Down Payment %:</source>
        <translation>% de pago inicial:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Down Payment Amount:</source>
        <translation>Monto del pago inicial:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Loan Amount:</source>
        <translation>Monto del préstamo:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Loan Term:</source>
        <translation>Plazo del préstamo:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Interest Rate:</source>
        <translation>Tasa de interés:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Monthly Payment:</source>
        <translation>Pago mensual:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Total Fixed Fees:</source>
        <translation>Total de cargos fijos:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>APR:</source>
        <translation>APR:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Origination Fee:</source>
        <translation>Cargo de originación:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Points:</source>
        <translation>Puntos:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Prepaid Mortage Interest:</source>
        <translation>Intereses hipotecarios prepagados:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mortgage Insurance Premiums:</source>
        <translation>Primas del seguro hipotecario:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Buydown Funds:</source>
        <translation>Fondos de reducción de tasa:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Flood Check Fee:</source>
        <translation>Cargo por zona inundable:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tax Servicing Fee:</source>
        <translation>Cargo por servicio de impuestos:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Other Fees:</source>
        <translation>Otros cargos:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Total:</source>
        <translation>Total:</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Loan Amounts</source>
        <translation>Préstamos</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Annual Percentage Rates by Loan&apos;s Total Fixed Fees</source>
        <translation>APR según el total de cargos fijos del préstamo</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Printed at </source>
        <translation>Impreso el </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>NOTE:  While effort was made to ensure the accuracy of these calculations, there is NO WARRANTY, expressed or implied, for the accuracy or the</source>
        <translation>NOTA:  Aunque se procuró que estos cálculos fueran exactos, NO SE OFRECE GARANTÍA, expresa ni implícita, de su exactitud ni de la</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>applicability of this information to your particular financial situation.  Please consult your own qualified advisor before making any financial decisions.</source>
        <translation>aplicabilidad de esta información a su situación financiera.  Consulte a su propio asesor calificado antes de tomar decisiones financieras.</translation>
    </message>
    <message numerus="yes">
        <location line="+38"/>
        <source>%n Years</source>
        <translation>
            <numerusform>%n año</numerusform>
            <numerusform>%n años</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tallowind</name>
    <message>
        <location filename="../app/tallowind.cpp" line="+25"/>
        <source>Usage: tallowind [Qt options]
       tallowind --help | --version

Opens the Tallowind window, the APR spread calculator for fixed-rate mortgage loans, or
brings the one already running for this user and display to the front.

Options:
  --help     show this help and exit
  --version  show the version and exit

The standard options of Qt programs, such as -platform NAME or -style STYLE, are
accepted too. The table tool, tallowind-table, prints the same tables without a window.
</source>
        <translation>Uso: tallowind [opciones de Qt]
       tallowind --help | --version

Abre la ventana de Tallowind, la calculadora de la variación de la APR de préstamos
hipotecarios de tasa fija, o trae al frente la que ya está abierta para este usuario y esta
pantalla.

Opciones:
  --help     mostrar esta ayuda y salir
  --version  mostrar la versión y salir

También se aceptan las opciones estándar de los programas Qt, como -platform NOMBRE o
-style ESTILO. La herramienta de tablas, tallowind-table, imprime las mismas tablas sin
ventana.
</translation>
    </message>
</context>
<context>
    <name>tallowind-table</name>
    <message>
        <location filename="../cli/tallowind-table/ToolTexts.h" line="+279"/>
        <source>unknown option &apos;%1&apos;</source>
        <translation>opción desconocida &apos;%1&apos;</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>missing value for %1</source>
        <translation>falta el valor de %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>invalid number for %1: &apos;%2&apos;</source>
        <translation>número no válido para %1: &apos;%2&apos;</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>invalid term for %1: &apos;%2&apos; (whole years from -32768 to 32767)</source>
        <translation>plazo no válido para %1: &apos;%2&apos; (años enteros de -32768 a 32767)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>unknown format &apos;%1&apos; (text, csv or json)</source>
        <translation>formato desconocido &apos;%1&apos; (text, csv o json)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 cannot be combined with %2</source>
        <translation>%1 no se puede combinar con %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>--disclosed-apr needs --format json or --batch: only the JSON carries the tolerance</source>
        <translation>--disclosed-apr necesita --format json o --batch: solo el JSON indica la tolerancia</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>the standard input</source>
        <translation>la entrada estándar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>cannot open %1: %2</source>
        <translation>no se puede abrir %1: %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>cannot read %1: %2</source>
        <translation>no se puede leer %1: %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 is empty; its first line must name the columns (%2)</source>
        <translation>no hay nada en %1; su primera línea debe nombrar las columnas (%2)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the first line of %1 is blank; it must name the columns (%2)</source>
        <translation>la primera línea de %1 está en blanco; debe nombrar las columnas (%2)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the first line of %1 is longer than %2 bytes; it must name the columns (%3)</source>
        <translation>la primera línea de %1 tiene más de %2 bytes; debe nombrar las columnas (%3)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the first line of %1 is not a line of comma-separated names: %2</source>
        <translation>la primera línea de %1 no es una línea de nombres separados por comas: %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the first line of %1 names the column &apos;%2&apos;; the columns are %3</source>
        <translation>la primera línea de %1 nombra la columna &apos;%2&apos;; las columnas son %3</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the first line of %1 leaves column %2 unnamed</source>
        <translation>la primera línea de %1 deja sin nombre la columna %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the first line of %1 names the column &apos;%2&apos; twice</source>
        <translation>la primera línea de %1 nombra dos veces la columna &apos;%2&apos;</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 cannot be combined with the &apos;%2&apos; column of %3</source>
        <translation>%1 no se puede combinar con la columna &apos;%2&apos; de %3</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>the line is longer than %1 bytes</source>
        <translation>la línea tiene más de %1 bytes</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the line has %1 fields where the first line names %2</source>
        <translation>la línea tiene %1 campos y la primera línea nombra %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a quoted field is not closed</source>
        <translation>un campo entre comillas no está cerrado</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>text follows the closing quote of a field</source>
        <translation>hay texto después de las comillas que cierran un campo</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>invalid delimiter &apos;%1&apos; (one character other than a double quote or a line end)</source>
        <translation>delimitador no válido &apos;%1&apos; (un carácter que no sea comillas dobles ni un salto de línea)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the first line of %1 is not a line of column names: %2</source>
        <translation>la primera línea de %1 no es una línea de nombres de columna: %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the first line of %1 names none of the columns %2</source>
        <translation>la primera línea de %1 no nombra ninguna de las columnas %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the first line of %1 names the column &apos;%2&apos;, which the results add</source>
        <translation>la primera línea de %1 nombra la columna &apos;%2&apos;, que añaden los resultados</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the tape has no column %1</source>
        <translation>la cinta no tiene la columna %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>invalid term for %1: &apos;%2&apos; (whole years)</source>
        <translation>plazo no válido para %1: &apos;%2&apos; (años enteros)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the row on line %1 is longer than %2 bytes; its fields were not read</source>
        <translation>la fila de la línea %1 tiene más de %2 bytes; sus campos no se leyeron</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 rows checked</source>
        <translation>%1 filas comprobadas</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>invalid date for %1: &apos;%2&apos; (YYYY-MM-DD from 1900-01-01 to 2299-12-31)</source>
        <translation>fecha no válida para %1: &apos;%2&apos; (AAAA-MM-DD de 1900-01-01 a 2299-12-31)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>invalid amount for %1: &apos;%2&apos; (dollars with at most two decimals)</source>
        <translation>monto no válido para %1: &apos;%2&apos; (dólares con dos decimales como máximo)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>unknown context &apos;%1&apos; (disclosure, rescission, refinance_rescission or foreclosure)</source>
        <translation>contexto desconocido &apos;%1&apos; (disclosure, rescission, refinance_rescission o foreclosure)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 needs %2</source>
        <translation>%1 necesita %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 needs --flows FILE, --batch FILE --flows, or --closing-date and --first-payment-date</source>
        <translation>%1 necesita --flows ARCHIVO, --batch ARCHIVO --flows, o --closing-date y --first-payment-date</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>--flows takes no file with --batch: the batch file&apos;s lines are the documents</source>
        <translation>--flows no lleva archivo con --batch: las líneas del archivo de lote son los documentos</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>--flows-out needs a file: the result goes to the standard output</source>
        <translation>--flows-out necesita un archivo: el resultado va a la salida estándar</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 is longer than %2 bytes</source>
        <translation>%1 tiene más de %2 bytes</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>cannot write the output</source>
        <translation>no se puede escribir la salida</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>cannot write the output: %1</source>
        <translation>no se puede escribir la salida: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>cannot write %1: %2</source>
        <translation>no se puede escribir %1: %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>cannot render the chart: %1</source>
        <translation>no se puede dibujar la tabla de APR: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>cannot render the schedule: %1</source>
        <translation>no se puede dibujar la tabla de amortización: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>cannot render the APR verification: %1</source>
        <translation>no se puede generar la verificación de la APR: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Down payment:</source>
        <translation>Pago inicial:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Loan amount:</source>
        <translation>Monto del préstamo:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Monthly payment:</source>
        <translation>Pago mensual:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>APR:</source>
        <translation>APR:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Month</source>
        <translation>Mes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Payment</source>
        <translation>Pago</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Interest</source>
        <translation>Intereses</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Principal</source>
        <translation>Capital</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Balance</source>
        <translation>Saldo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Unit-period:</source>
        <translation>Período unitario:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1, %2 a year</source>
        <translation>%1, %2 al año</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Amount financed:</source>
        <translation>Monto financiado:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Finance charge:</source>
        <translation>Cargo financiero:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Total of payments:</source>
        <translation>Total de pagos:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Transaction:</source>
        <translation>Operación:</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>invalid month for %1: &apos;%2&apos; (a whole month from 1 to the term)</source>
        <translation>mes no válido para %1: &apos;%2&apos; (un mes entero desde 1 hasta el plazo)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>invalid value for --extra-once: &apos;%1&apos; (MONTH=AMOUNT,..., each month a whole number from 1, each amount 0 or more)</source>
        <translation>valor no válido para --extra-once: &apos;%1&apos; (MES=MONTO,..., cada mes un número entero desde 1, cada monto 0 o más)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1: month %2 is beyond the loan&apos;s %3 months</source>
        <translation>%1: el mes %2 está más allá de los %3 meses del préstamo</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>With extra payments</source>
        <translation>Con pagos adicionales</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paid off in:</source>
        <translation>Liquidado en:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 months, %2 sooner</source>
        <translation>%1 meses, %2 antes</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Total interest:</source>
        <translation>Total de intereses:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Interest saved:</source>
        <translation>Intereses ahorrados:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Horizon:</source>
        <translation>Horizonte:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 years</source>
        <translation>%1 años</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>APR</source>
        <translation>APR</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>In 5 Years</source>
        <translation>En 5 años</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cost at the horizon</source>
        <translation>Costo en el horizonte</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Break-even month</source>
        <translation>Mes de equilibrio</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>none</source>
        <translation>ninguno</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cheapest at the horizon:</source>
        <translation>Más barata en el horizonte:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cheapest by year:</source>
        <translation>Más barata por año:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>years %1-%2: %3</source>
        <translation>años %1-%2: %3</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>year %1: %2</source>
        <translation>año %1: %2</translation>
    </message>
    <message>
        <location line="-191"/>
        <source>invalid amount for %1: &apos;%2&apos; (a number, 0 or more)</source>
        <translation>monto no válido para %1: &apos;%2&apos; (un número, 0 o más)</translation>
    </message>
    <message>
        <location line="-258"/>
        <source>Usage: tallowind-table [--price P] [--down-percent D] [--term T] [--rate R] [--fees F]
                       [--loan-step S] [--fee-step G] [--format text|csv|json]
                       [--disclosed-apr A] [--schedule] [--pdf FILE|-]
                       [--fee ITEM=AMOUNT[:SECTION[:fc|nofc]]] ...
                       [--mi-monthly M | --mi-rate R] [--taxes-yearly T]
                       [--insurance-yearly I] [--rate-plan PLAN] [--deposit D]
                       [--seller-credits C]
                       [--extra-monthly A [--extra-from M]] [--extra-once M=A,...]
                       [--keep-term] [--biweekly [--biweekly-from D]]
       tallowind-table --compare FILE|- [--format text|json]
       tallowind-table --batch FILE|- [--price P] ... [--disclosed-apr A]
       tallowind-table --flows FILE|- [--format text|json | --pdf FILE|-]
                       [--disclosed-apr A] [--disclosed-finance-charge C]
                       [--disclosed-total-of-payments T] [--context C]
                       [--note-amount N] [--not-dwelling]
       tallowind-table --closing-date D --first-payment-date D [--ignore-odd-period]
                       [--price P] ... [--format text|json | --pdf FILE|-]
                       [--flows-out FILE] [--disclosed-apr A] ...
       tallowind-table --batch FILE|- --flows [--disclosed-apr A] ...
       tallowind-table --tape FILE|- [--delimiter C]
       tallowind-table --help | --version
</source>
        <translation>Uso: tallowind-table [--price P] [--down-percent D] [--term T] [--rate R] [--fees F]
                     [--loan-step S] [--fee-step G] [--format text|csv|json]
                     [--disclosed-apr A] [--schedule] [--pdf ARCHIVO|-]
                     [--fee ELEMENTO=MONTO[:SECCIÓN[:fc|nofc]]] ...
                     [--mi-monthly M | --mi-rate R] [--taxes-yearly T]
                     [--insurance-yearly I] [--rate-plan PLAN] [--deposit D]
                     [--seller-credits C]
                     [--extra-monthly A [--extra-from M]] [--extra-once M=A,...]
                     [--keep-term] [--biweekly [--biweekly-from D]]
     tallowind-table --compare ARCHIVO|- [--format text|json]
     tallowind-table --batch ARCHIVO|- [--price P] ... [--disclosed-apr A]
     tallowind-table --flows ARCHIVO|- [--format text|json | --pdf ARCHIVO|-]
                     [--disclosed-apr A] [--disclosed-finance-charge C]
                     [--disclosed-total-of-payments T] [--context C]
                     [--note-amount N] [--not-dwelling]
     tallowind-table --closing-date D --first-payment-date D [--ignore-odd-period]
                     [--price P] ... [--format text|json | --pdf ARCHIVO|-]
                     [--flows-out ARCHIVO] [--disclosed-apr A] ...
     tallowind-table --batch ARCHIVO|- --flows [--disclosed-apr A] ...
     tallowind-table --tape ARCHIVO|- [--delimiter C]
     tallowind-table --help | --version
</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Prints the down payment, loan amount, monthly payment, APR and the 12 x 8 APR spread
table of a fixed-rate mortgage loan, with the cell texts the Tallowind window shows, or
the loan&apos;s amortization schedule, or one table for every loan of a CSV file; or the APR
of 12 CFR 1026 Appendix J of any dated advances and payments, with the accuracy of
disclosed figures.

Options (a value may follow as the next argument or after &apos;=&apos;):
  --price P          purchase price in dollars (default 100000)
  --down-percent D   down payment in percent of the price (default 0)
  --term T           term in whole years, -32768 to 32767 (default 30)
  --rate R           annual interest rate in percent (default 8.75)
  --fees F           total fixed fees in dollars (default 0)
  --loan-step S      dollars between the table&apos;s rows (default 1000)
  --fee-step G       dollars between the table&apos;s fee columns (default 1000)
  --fee ITEM=AMOUNT[:SECTION[:fc|nofc]]
                     one fee item of the Loan Estimate figures, once for each item:
                     origination, points, prepaid_interest, insurance_premiums,
                     buydown_funds, flood_check, tax_servicing or other; SECTION its
                     section (A, B, C, E, F or H), fc or nofc whether it is a prepaid
                     finance charge (default: the item&apos;s own, see below); with items
                     the fees are their sum and --fees is not given; without them the
                     fees count as other fees
  --mi-monthly M     monthly mortgage insurance in dollars (default none)
  --mi-rate R        monthly mortgage insurance as an annual rate in percent of the
                     loan amount; not with --mi-monthly
  --taxes-yearly T   yearly property taxes paid into escrow, in dollars (default 0)
  --insurance-yearly I
                     yearly homeowner&apos;s insurance paid into escrow (default 0)
  --rate-plan PLAN   fixed (default: the rate throughout), steps:12@5.75,12@6.75,7.75
                     (months@rate, the last rate for the rest of the term) or
                     arm:60@5.5,fi=7.25,every=12,caps=2/2/5 (initial months@rate,
                     fully indexed rate, months between adjustments, first, periodic
                     and lifetime caps in points, 0 for none)
  --deposit D        the deposit, for the cash to close (default 0)
  --seller-credits C seller credits, for the cash to close (default 0)
  --format FORMAT    text (default), csv or json
  --disclosed-apr A  a disclosed APR in percent: the JSON tells whether it is within
                     0.125 percentage point of the APR; with --format json or --batch;
                     with flows, judged by 1026.22 (overrides the document&apos;s)
  --schedule         print the amortization schedule instead of the table, in the
                     format chosen; with --pdf, write the printed schedule
  --extra-monthly A  with the table or --schedule (not --pdf, --batch, a rate plan or
                     the dated forms): A dollars of extra principal every month
  --extra-from M     the month of the first extra monthly amount (default 1)
  --extra-once M=A,...
                     one-time extra principal: A dollars in month M, as many as given
  --keep-term        after each one-time amount, recast the payment over the months
                     left instead of paying the loan off sooner
  --biweekly         half the monthly payment every 14 days: a month&apos;s extra
                     principal is what the half payments dated in it add beyond the
                     monthly payment
  --biweekly-from D  the first payment&apos;s date (YYYY-MM-DD), monthly and biweekly; month
                     k is the k-th calendar month from it (default: the first day of
                     next month by the computer&apos;s clock)
  --compare FILE     compare two to four loan offers of the JSON document FILE (&apos;-&apos;
                     reads the standard input); see Compare below
  --pdf FILE         write the one-page Chart of Annual Percentage Rates to FILE (US
                     Letter) instead of printing the table; fees not itemised show
                     as Other Fees; with --flows or --closing-date, the printed APR
                     Verification (the inputs, the results and verdicts, and every
                     flow) instead of the text; FILE &apos;-&apos; is the standard output
  --batch FILE       one table for every loan of the CSV file FILE (&apos;-&apos; reads the
                     standard input), as JSON Lines; see Batch files below
  --flows FILE       the Appendix J APR of the flows document FILE (&apos;-&apos; reads the
                     standard input); with --batch, the batch file holds one flows
                     document a line; see Flows below
  --closing-date D   with --first-payment-date, the Appendix J APR of the loan&apos;s own
                     flows: the loan less the fees advanced on D (YYYY-MM-DD), the
                     schedule&apos;s payments monthly from the first payment date; with
                     the options of the Loan Estimate figures, the flows of their APR
                     (mortgage insurance paid, prepaid finance charges advanced), and
                     the figures follow the result
  --first-payment-date D
                     the date of the loan&apos;s first payment
  --ignore-odd-period  treat an irregular first period as regular, within the
                     limits of 1026.17(c)(4)
  --flows-out FILE   also write the loan&apos;s flows document to FILE
  --disclosed-finance-charge C
  --disclosed-total-of-payments T
                     disclosed figures in dollars, judged against the flows (override
                     the document&apos;s)
  --context C        which tolerance of the finance charge applies: disclosure
                     (default), rescission, refinance_rescission or foreclosure
  --note-amount N    the note&apos;s face amount for the rescission tolerances (default:
                     the sum of the advances)
  --not-dwelling     the loan is not secured by a dwelling: no 1026.22(a)(4), (a)(5)
  --tape FILE        check every loan of the CSV loan tape FILE (&apos;-&apos; reads the
                     standard input); see Tapes below
  --delimiter C      the tape&apos;s field delimiter, one character (default &apos;,&apos;)
  --help             show this help and exit
  --version          show the version and exit

Numbers are read with a point as decimal separator and no thousands separators. Amounts
and rates of the text format (the table and the schedule) follow the user&apos;s locale
(LANG, LC_ALL); the cells of the CSV and the JSON are in US conventions in every
locale ($1,000 and 8.750%).

Formats:
  text  the four figures, then the table in aligned columns
  csv   four lines &apos;name,value&apos; (down_payment, loan, payment, apr), then 12 lines of 8
        quoted cells, header row first
  json  {&quot;down_payment&quot;, &quot;loan&quot;, &quot;payment&quot;, &quot;apr&quot;: numbers, &quot;grid&quot;: 12 arrays of
        8 strings, row 0 first, &quot;grid_values&quot;: the same cells as numbers, unrounded
        (null for a caption), &quot;loan_calculations&quot;: {&quot;amount_financed&quot;,
        &quot;finance_charge&quot;, &quot;total_of_payments&quot;, &quot;total_interest_percentage&quot;,
        &quot;in_5_years_paid&quot;, &quot;in_5_years_principal&quot;, &quot;payment&quot;, &quot;final_payment&quot;,
        &quot;payments&quot; (the schedule&apos;s months), &quot;apr_exists&quot;: false where the fees
        reach the loan, and with --disclosed-apr &quot;apr_within_tolerance&quot;: true or
        false, null where no APR exists}, &quot;disclosure&quot;: the Loan Estimate figures
        (below), or null when the loan has none} on one line
With --schedule:
  text  Month, Payment, Interest, Principal and Balance in aligned columns, then a
        totals line
  csv   the header &apos;month,payment,interest,principal,balance&apos;, then one line a month,
        plain numbers with two decimals
  json  {&quot;schedule&quot;: [[month, payment, interest, principal, balance], ...]}
With extra payments, the schedule is the one with them; the text adds the months to
payoff, the total interest and the savings against the schedule without them, the
JSON &quot;extra&quot;: {&quot;months&quot;, &quot;total_interest&quot;, &quot;months_saved&quot;,
&quot;interest_saved&quot;}.

Compare:
  The document is {&quot;horizon&quot;: YEARS, &quot;offers&quot;: [{&quot;name&quot;, &quot;amount&quot;, &quot;term&quot;,
  &quot;rate&quot;, &quot;costs&quot;}, ...]} with two to four offers: the loan amount, whole years 1
  to 100, the rate in percent and the upfront costs (points and fees, counted as the
  offer&apos;s fees; default 0). An offer&apos;s cost at month h is its costs, its payments of
  months 1 to h and its balance after month h; after its last payment the cost stays.
  The break-even month of an offer is the first month at which it costs no more than
  the first offer. A document is at most 64 KiB.
  text  a column for each offer: payment, APR, In 5 Years, cost at the horizon and
        break-even month; then the cheapest offer at the horizon and by year
  json  {&quot;offers&quot;: [{&quot;name&quot;, &quot;payment&quot; (rounded), &quot;apr&quot; (the table&apos;s),
        &quot;cost_at_horizon&quot;, &quot;break_even_month&quot; (null for the first offer and when
        there is none)}], &quot;cheapest_by_year&quot;: [the cheapest offer&apos;s index, from 0,
        at the end of each year from 1 to the longest term]} on one line

Batch files:
  The first line names the columns, in any order: price, down_percent, term, rate,
  fees, loan_step, fee_step, disclosed_apr. A column the file does not name takes the
  value of its option, or the option&apos;s default; an option whose column the file names
  is an error. Every further line is one loan: fields separated by commas, each a
  number as for the options, optionally in double quotes. Each loan prints as one line,
  in the order of the file: {&quot;row&quot;: N, ...} with the object --format json prints,
  or {&quot;row&quot;: N, &quot;error&quot;: &quot;...&quot;} when its line is not a loan or the loan admits no
  result; the batch goes on. Row N is the line N + 1 of the file (the first line after
  the header is row 1); blank lines print nothing. Lines are at most 4096 bytes. Loans
  are computed on every core. --batch cannot be combined with --schedule, --pdf or a
  --format other than json.
  The Loan Estimate figures&apos; columns are mi_monthly, mi_rate, taxes_yearly,
  insurance_yearly, rate_plan, deposit, seller_credits, closing_date,
  first_payment_date and fee_origination, fee_points, fee_prepaid_interest,
  fee_insurance_premiums, fee_buydown_funds, fee_flood_check, fee_tax_servicing,
  fee_other, each AMOUNT[:SECTION[:fc|nofc]]; one left blank is not given.

Loan Estimate figures:
  The text adds them when one of their options is given, rounded as the Loan Estimate
  prints them; the JSON always: &quot;disclosure&quot;: {&quot;projected_payments&quot;: [{&quot;years&quot;,
  &quot;principal_interest&quot;, &quot;mortgage_insurance&quot;, &quot;escrow&quot;, &quot;total&quot;}],
  &quot;in_5_years_paid&quot;, &quot;in_5_years_principal&quot;, &quot;apr&quot;, &quot;tip&quot;, &quot;finance_charge&quot;,
  &quot;amount_financed&quot;, &quot;total_of_payments&quot;, &quot;cash_to_close&quot;, &quot;mi_last_month&quot;},
  amounts in dollars and cents. Fee items stand in section A (origination, points,
  buydown_funds), B (flood_check, tax_servicing), C (other) or F (prepaid_interest,
  insurance_premiums) and are prepaid finance charges (1026.4(a), (b)), except
  flood_check (1026.4(c)(7)(iv)). The table and its APR count every fee.

Flows:
  A flows document is a JSON object: {&quot;unit_period&quot; (optional), &quot;advances&quot;: [...],
  &quot;payments&quot;: [...], and optionally &quot;disclosed&quot;: {&quot;apr&quot;, &quot;finance_charge&quot;,
  &quot;total_of_payments&quot;}, &quot;context&quot;, &quot;dwelling&quot; (true or false), &quot;note_amount&quot;,
  &quot;id&quot;}. An entry is dated, {&quot;date&quot;: &quot;YYYY-MM-DD&quot;, &quot;amount&quot;: A}, or positional,
  {&quot;t&quot;: T, &quot;f&quot;: F, &quot;amount&quot;: A} (all of a document alike; positional ones need
  &quot;unit_period&quot;); with &quot;count&quot; N &gt; 1 it is a series, which needs &quot;every&quot;: day,
  week, 2weeks, 4weeks, semimonth, month, 2months, quarter, 6months or year; a series
  by month keeps &quot;day&quot; (1 to 31 or &quot;end&quot;). Amounts are positive, at most 1e11,
  with at most two decimals; dates from 1900-01-01 to 2299-12-31; at most 100000
  flows. A document is at most 64 MiB.
  text  the APR with three decimals, the unit-period, the amount financed, finance
        charge and total of payments, regular or irregular, then one line for each
        disclosed figure: accurate or not, and the rule that decides it
  json  {&quot;apr&quot;, &quot;unit_period&quot;, &quot;unit_periods_per_year&quot;, &quot;amount_financed&quot;,
        &quot;finance_charge&quot;, &quot;total_of_payments&quot;, &quot;regular&quot;, &quot;flows&quot;: [{&quot;kind&quot;,
        &quot;date&quot;, &quot;t&quot;, &quot;f&quot;, &quot;amount&quot;}], &quot;verdicts&quot;: {&quot;apr&quot;, &quot;finance_charge&quot;,
        &quot;total_of_payments&quot;, each {&quot;accurate&quot;, &quot;rule&quot;, &quot;tolerance&quot;,
        &quot;difference&quot;}, for the figures disclosed}} on one line
  With --batch, each line of the file is one document (at most 65536 bytes) and prints
  as one line, in the order of the file: {&quot;row&quot;: N, &quot;id&quot;: the document&apos;s or null,
  ...} with the object above, or {&quot;row&quot;: N, &quot;id&quot;: ..., &quot;error&quot;: &quot;...&quot;}. Row N is
  line N; blank lines print nothing.

Tapes:
  The first line names the columns, in any order: loan_id, amount (the loan), term
  (whole years, 1 to 100), rate (the note rate in percent, 0 to 100), fees (prepaid
  finance charges; 0 when absent or empty), closing_date and first_payment_date
  (YYYY-MM-DD, both or neither), disclosed_apr, disclosed_finance_charge and
  disclosed_total_of_payments (empty: not disclosed); other columns are carried
  through. A field in double quotes may hold the delimiter, line ends and quotes
  doubled. A loan&apos;s flows are one advance of the amount less the fees on the closing
  date and the schedule&apos;s payments monthly from the first payment date; without
  dates, whole months from the advance. Every row is written as read, in the tape&apos;s
  order, followed by apr, amount_financed, finance_charge, total_of_payments,
  regular, apr_accurate, apr_rule, finance_charge_accurate, finance_charge_rule,
  total_of_payments_accurate, total_of_payments_rule (a verdict&apos;s two empty when its
  figure is not disclosed) and error (empty when the row computed; the others empty
  when not). Numbers are the shortest that read back exactly. A row that cannot be
  computed gets its error and the tape goes on; a row longer than 65536 bytes is
  written with its fields empty and its error. Loans are computed on every core, the
  rows done so far shown on the standard error when it is a terminal. --tape takes no
  other option.

Exit status: 0 on success; 1 when the values admit no result (in a batch or a tape:
any row failed) or the output cannot be written; 2 on bad usage, or when the batch
file or the tape cannot be read or its first line does not name the columns, or a
flows document or the offers&apos; document cannot be read or is not one.
</source>
        <translation>Imprime el pago inicial, el monto del préstamo, el pago mensual, la APR y la tabla de
variación de la APR, de 12 x 8, de un préstamo hipotecario de tasa fija, con los textos de
celda que muestra la ventana de Tallowind; o la tabla de amortización del préstamo; o una
tabla por cada préstamo de un archivo CSV; o la APR del Apéndice J de 12 CFR 1026 de
cualesquiera desembolsos y pagos fechados, con la exactitud de las cifras divulgadas.

Opciones (el valor puede ir como argumento siguiente o después de &apos;=&apos;):
  --price P          precio de compra en dólares (predeterminado: 100000)
  --down-percent D   pago inicial, en porcentaje del precio (predeterminado: 0)
  --term T           plazo en años enteros, de -32768 a 32767 (predeterminado: 30)
  --rate R           tasa de interés anual, en porcentaje (predeterminado: 8.75)
  --fees F           total de cargos fijos en dólares (predeterminado: 0)
  --loan-step S      dólares entre las filas de la tabla (predeterminado: 1000)
  --fee-step G       dólares entre las columnas de cargos de la tabla
                     (predeterminado: 1000)
  --fee ELEMENTO=MONTO[:SECCIÓN[:fc|nofc]]
                     un cargo de las cifras de la Estimación del Préstamo, una vez por
                     elemento: origination, points, prepaid_interest,
                     insurance_premiums, buydown_funds, flood_check, tax_servicing u
                     other; SECCIÓN su sección (A, B, C, E, F o H), fc o nofc si es un
                     cargo financiero prepagado (predeterminado: el del elemento, vea
                     más abajo); con elementos, los cargos son su suma y --fees no se
                     da; sin ellos, los cargos cuentan como otros cargos
  --mi-monthly M     seguro hipotecario mensual en dólares (predeterminado: ninguno)
  --mi-rate R        el seguro hipotecario mensual como tasa anual, en porcentaje del
                     monto del préstamo; no con --mi-monthly
  --taxes-yearly T   impuestos anuales sobre la propiedad pagados en plica, en dólares
                     (predeterminado: 0)
  --insurance-yearly I
                     seguro de vivienda anual pagado en plica (predeterminado: 0)
  --rate-plan PLAN   fixed (predeterminado: la tasa en todo el plazo),
                     steps:12@5.75,12@6.75,7.75 (meses@tasa, la última tasa para el
                     resto del plazo) o arm:60@5.5,fi=7.25,every=12,caps=2/2/5 (meses
                     iniciales@tasa, tasa totalmente indexada, meses entre ajustes,
                     límites de ajuste primero, siguientes y vitalicio en puntos, 0 si
                     no hay)
  --deposit D        el depósito, para el efectivo para el cierre (predeterminado: 0)
  --seller-credits C créditos del vendedor, para el efectivo para el cierre
                     (predeterminado: 0)
  --format FORMATO   text (predeterminado), csv o json
  --disclosed-apr A  una APR divulgada, en porcentaje: el JSON indica si difiere de la APR
                     en 0.125 puntos porcentuales o menos; con --format json o --batch;
                     con flujos, se juzga según 1026.22 (prevalece sobre la del documento)
  --schedule         imprimir la tabla de amortización en lugar de la tabla de APR, en el
                     formato elegido; con --pdf, escribir la tabla de amortización impresa
  --extra-monthly A  con la tabla o --schedule (no con --pdf, --batch, un plan de tasas ni
                     las formas con fechas): A dólares de capital adicional cada mes
  --extra-from M     el mes del primer monto mensual adicional (predeterminado 1)
  --extra-once M=A,...
                     capital adicional único: A dólares en el mes M, tantos como se den
  --keep-term        después de cada monto único, recalcular el pago sobre los meses
                     restantes en lugar de liquidar el préstamo antes
  --biweekly         medio pago mensual cada 14 días: el capital adicional de un mes es
                     lo que los medios pagos fechados en él suman por encima del pago
                     mensual
  --biweekly-from D  la fecha del primer pago (AAAA-MM-DD), mensual y cada dos semanas;
                     el mes k es el k-ésimo mes calendario desde ella (predeterminado: el
                     primer día del mes siguiente según el reloj de la computadora)
  --compare ARCHIVO  comparar de dos a cuatro ofertas de préstamo del documento JSON
                     ARCHIVO (&apos;-&apos; lee la entrada estándar); vea Comparar más abajo
  --pdf ARCHIVO      escribir en ARCHIVO la Tabla de tasas de porcentaje anual de una
                     página (tamaño carta de EE. UU.) en lugar de imprimir la tabla; los
                     cargos no detallados aparecen como Otros cargos; con --flows o
                     --closing-date, la Verificación de la APR impresa (los datos, los
                     resultados y veredictos, y cada flujo) en lugar del texto; ARCHIVO
                     &apos;-&apos; es la salida estándar
  --batch ARCHIVO    una tabla por cada préstamo del archivo CSV ARCHIVO (&apos;-&apos; lee la
                     entrada estándar), en JSON Lines; vea Archivos de lote más abajo
  --flows ARCHIVO    la APR del Apéndice J del documento de flujos ARCHIVO (&apos;-&apos; lee la
                     entrada estándar); con --batch, el archivo de lote contiene un
                     documento de flujos por línea; vea Flujos más abajo
  --closing-date D   con --first-payment-date, la APR del Apéndice J de los flujos propios
                     del préstamo: el préstamo menos los cargos desembolsado el día D
                     (AAAA-MM-DD) y los pagos de la tabla de amortización, mensuales
                     desde la fecha del primer pago; con las opciones de las cifras
                     de la Estimación del Préstamo, los flujos de su APR (con el
                     seguro hipotecario pagado y los cargos financieros prepagados
                     desembolsados), y las cifras siguen al resultado
  --first-payment-date D
                     la fecha del primer pago del préstamo
  --ignore-odd-period  tratar un primer período irregular como regular, dentro de los
                     límites de 1026.17(c)(4)
  --flows-out ARCHIVO  escribir además en ARCHIVO el documento de flujos del préstamo
  --disclosed-finance-charge C
  --disclosed-total-of-payments T
                     cifras divulgadas en dólares, juzgadas frente a los flujos
                     (prevalecen sobre las del documento)
  --context C        qué tolerancia del cargo financiero se aplica: disclosure
                     (predeterminado), rescission, refinance_rescission o foreclosure
  --note-amount N    el valor nominal del pagaré para las tolerancias de rescisión
                     (predeterminado: la suma de los desembolsos)
  --not-dwelling     el préstamo no está garantizado por una vivienda: sin 1026.22(a)(4)
                     ni (a)(5)
  --tape ARCHIVO     comprobar cada préstamo de la cinta de préstamos CSV ARCHIVO (&apos;-&apos;
                     lee la entrada estándar); vea Cintas más abajo
  --delimiter C      el delimitador de campos de la cinta, un carácter (predeterminado &apos;,&apos;)
  --help             mostrar esta ayuda y salir
  --version          mostrar la versión y salir

Los números se leen con punto decimal y sin separadores de miles. Los montos y las tasas
del formato text (la tabla y la tabla de amortización) siguen la configuración regional
del usuario (LANG, LC_ALL); las celdas del CSV y del JSON usan las convenciones de EE. UU.
en cualquier configuración regional ($1,000 y 8.750%).

Formatos:
  text  las cuatro cifras y luego la tabla en columnas alineadas
  csv   cuatro líneas &apos;nombre,valor&apos; (down_payment, loan, payment, apr) y luego 12
        líneas de 8 celdas entre comillas, primero la fila de encabezados
  json  {&quot;down_payment&quot;, &quot;loan&quot;, &quot;payment&quot;, &quot;apr&quot;: números, &quot;grid&quot;: 12 arreglos de
        8 cadenas, primero la fila 0, &quot;grid_values&quot;: las mismas celdas como números,
        sin redondear (null para un título), &quot;loan_calculations&quot;: {&quot;amount_financed&quot;,
        &quot;finance_charge&quot;, &quot;total_of_payments&quot;, &quot;total_interest_percentage&quot;,
        &quot;in_5_years_paid&quot;, &quot;in_5_years_principal&quot;, &quot;payment&quot;, &quot;final_payment&quot;,
        &quot;payments&quot; (los meses de la tabla de amortización), &quot;apr_exists&quot;: false
        cuando los cargos alcanzan el préstamo y, con --disclosed-apr,
        &quot;apr_within_tolerance&quot;: true o false, null cuando no existe APR},
        &quot;disclosure&quot;: las cifras de la Estimación del Préstamo (más abajo), o null
        cuando el préstamo no las tiene} en una sola línea
Con --schedule:
  text  Mes, Pago, Intereses, Capital y Saldo en columnas alineadas y luego una línea
        de totales
  csv   el encabezado &apos;month,payment,interest,principal,balance&apos; y luego una línea por
        mes, números simples con dos decimales
  json  {&quot;schedule&quot;: [[month, payment, interest, principal, balance], ...]}
Con pagos adicionales, la tabla de amortización es la que los incluye; el texto añade
los meses hasta liquidar, el total de intereses y el ahorro frente a la tabla sin ellos,
el JSON &quot;extra&quot;: {&quot;months&quot;, &quot;total_interest&quot;, &quot;months_saved&quot;, &quot;interest_saved&quot;}.

Comparar:
  El documento es {&quot;horizon&quot;: AÑOS, &quot;offers&quot;: [{&quot;name&quot;, &quot;amount&quot;, &quot;term&quot;, &quot;rate&quot;,
  &quot;costs&quot;}, ...]} con dos a cuatro ofertas: el monto del préstamo, años enteros de 1 a
  100, la tasa en porcentaje y los costos iniciales (puntos y cargos, contados como los
  cargos de la oferta; predeterminado 0). El costo de una oferta en el mes h son sus
  costos, sus pagos de los meses 1 a h y su saldo después del mes h; después de su
  último pago el costo se mantiene. El mes de equilibrio de una oferta es el primer mes
  en que no cuesta más que la primera oferta. Un documento tiene como máximo 64 KiB.
  text  una columna por oferta: pago, APR, En 5 años, costo en el horizonte y mes de
        equilibrio; luego la oferta más barata en el horizonte y por año
  json  {&quot;offers&quot;: [{&quot;name&quot;, &quot;payment&quot; (redondeado), &quot;apr&quot; (la de la tabla),
        &quot;cost_at_horizon&quot;, &quot;break_even_month&quot; (null para la primera oferta y cuando no
        lo hay)}], &quot;cheapest_by_year&quot;: [el índice de la oferta más barata, desde 0, al
        final de cada año desde 1 hasta el plazo más largo]} en una sola línea

Archivos de lote:
  La primera línea nombra las columnas, en cualquier orden: price, down_percent, term,
  rate, fees, loan_step, fee_step, disclosed_apr. Una columna que el archivo no nombra
  toma el valor de su opción, o el predeterminado de la opción; una opción cuya columna
  nombra el archivo es un error. Cada línea siguiente es un préstamo: campos separados
  por comas, cada uno un número como en las opciones, opcionalmente entre comillas
  dobles. Cada préstamo se imprime en una línea, en el orden del archivo:
  {&quot;row&quot;: N, ...} con el objeto que imprime --format json, o
  {&quot;row&quot;: N, &quot;error&quot;: &quot;...&quot;} cuando su línea no es un préstamo o el préstamo no admite
  resultado; el lote continúa. La fila N es la línea N + 1 del archivo (la primera línea
  después del encabezado es la fila 1); las líneas en blanco no imprimen nada. Las líneas
  tienen como máximo 4096 bytes. Los préstamos se calculan en todos los núcleos. --batch
  no se puede combinar con --schedule, con --pdf ni con un --format distinto de json.
  Las columnas de las cifras de la Estimación del Préstamo son mi_monthly, mi_rate,
  taxes_yearly, insurance_yearly, rate_plan, deposit, seller_credits, closing_date,
  first_payment_date y fee_origination, fee_points, fee_prepaid_interest,
  fee_insurance_premiums, fee_buydown_funds, fee_flood_check, fee_tax_servicing,
  fee_other, cada una MONTO[:SECCIÓN[:fc|nofc]]; una que se deja en blanco no se da.

Cifras de la Estimación del Préstamo:
  El texto las añade cuando se da una de sus opciones, redondeadas como las imprime
  la Estimación del Préstamo; el JSON, siempre: &quot;disclosure&quot;: {&quot;projected_payments&quot;:
  [{&quot;years&quot;, &quot;principal_interest&quot;, &quot;mortgage_insurance&quot;, &quot;escrow&quot;, &quot;total&quot;}],
  &quot;in_5_years_paid&quot;, &quot;in_5_years_principal&quot;, &quot;apr&quot;, &quot;tip&quot;, &quot;finance_charge&quot;,
  &quot;amount_financed&quot;, &quot;total_of_payments&quot;, &quot;cash_to_close&quot;, &quot;mi_last_month&quot;},
  montos en dólares y centavos. Los elementos de cargo están en la sección A
  (origination, points, buydown_funds), B (flood_check, tax_servicing), C (other) o F
  (prepaid_interest, insurance_premiums) y son cargos financieros prepagados
  (1026.4(a), (b)), salvo flood_check (1026.4(c)(7)(iv)). La tabla y su APR cuentan
  todos los cargos.

Flujos:
  Un documento de flujos es un objeto JSON: {&quot;unit_period&quot; (opcional), &quot;advances&quot;:
  [...], &quot;payments&quot;: [...] y, opcionalmente, &quot;disclosed&quot;: {&quot;apr&quot;, &quot;finance_charge&quot;,
  &quot;total_of_payments&quot;}, &quot;context&quot;, &quot;dwelling&quot; (true o false), &quot;note_amount&quot;,
  &quot;id&quot;}. Una entrada es fechada, {&quot;date&quot;: &quot;AAAA-MM-DD&quot;, &quot;amount&quot;: A}, o posicional,
  {&quot;t&quot;: T, &quot;f&quot;: F, &quot;amount&quot;: A} (todas las de un documento iguales; las posicionales
  necesitan &quot;unit_period&quot;); con &quot;count&quot; N &gt; 1 es una serie, que necesita &quot;every&quot;: day,
  week, 2weeks, 4weeks, semimonth, month, 2months, quarter, 6months o year; una serie
  por meses conserva &quot;day&quot; (de 1 a 31 o &quot;end&quot;). Los montos son positivos, de 1e11
  como máximo, con dos decimales como máximo; las fechas van de 1900-01-01 a
  2299-12-31; 100000 flujos como máximo. Un documento tiene como máximo 64 MiB.
  text  la APR con tres decimales, el período unitario, el monto financiado, el cargo
        financiero y el total de pagos, regular o irregular, y luego una línea por
        cada cifra divulgada: exacta o no, y la regla que lo decide
  json  {&quot;apr&quot;, &quot;unit_period&quot;, &quot;unit_periods_per_year&quot;, &quot;amount_financed&quot;,
        &quot;finance_charge&quot;, &quot;total_of_payments&quot;, &quot;regular&quot;, &quot;flows&quot;: [{&quot;kind&quot;,
        &quot;date&quot;, &quot;t&quot;, &quot;f&quot;, &quot;amount&quot;}], &quot;verdicts&quot;: {&quot;apr&quot;, &quot;finance_charge&quot;,
        &quot;total_of_payments&quot;, cada uno {&quot;accurate&quot;, &quot;rule&quot;, &quot;tolerance&quot;,
        &quot;difference&quot;}, para las cifras divulgadas}} en una sola línea
  Con --batch, cada línea del archivo es un documento (de 65536 bytes como máximo) y se
  imprime en una línea, en el orden del archivo: {&quot;row&quot;: N, &quot;id&quot;: el del documento o
  null, ...} con el objeto anterior, o {&quot;row&quot;: N, &quot;id&quot;: ..., &quot;error&quot;: &quot;...&quot;}. La
  fila N es la línea N; las líneas en blanco no imprimen nada.

Cintas:
  La primera línea nombra las columnas, en cualquier orden: loan_id, amount (el
  préstamo), term (años enteros, de 1 a 100), rate (la tasa del pagaré en porcentaje, de
  0 a 100), fees (cargos financieros prepagados; 0 si faltan o están vacíos),
  closing_date y first_payment_date (AAAA-MM-DD, ambas o ninguna), disclosed_apr,
  disclosed_finance_charge y disclosed_total_of_payments (vacío: no divulgado); las
  demás columnas pasan sin cambios. Un campo entre comillas dobles puede contener el
  delimitador, saltos de línea y comillas duplicadas. Los flujos de un préstamo son un
  desembolso del monto menos los cargos en la fecha de cierre y los pagos de la tabla de
  amortización, mensuales desde la fecha del primer pago; sin fechas, meses enteros
  desde el desembolso. Cada fila se escribe tal como se leyó, en el orden de la cinta,
  seguida de apr, amount_financed, finance_charge, total_of_payments, regular,
  apr_accurate, apr_rule, finance_charge_accurate, finance_charge_rule,
  total_of_payments_accurate, total_of_payments_rule (las dos de un veredicto vacías
  cuando su cifra no se divulga) y error (vacío cuando la fila se calculó; las demás
  vacías cuando no). Los números son los más cortos que se leen de nuevo exactamente.
  Una fila que no se puede calcular recibe su error y la cinta continúa; una fila de más
  de 65536 bytes se escribe con sus campos vacíos y su error. Los préstamos se calculan
  en todos los núcleos, y las filas hechas hasta el momento se muestran en la salida de
  error estándar cuando es una terminal. --tape no admite otras opciones.

Estado de salida: 0 si todo sale bien; 1 cuando los valores no admiten resultado (en un
lote o una cinta: si falló alguna fila) o no se puede escribir la salida; 2 si el uso es
incorrecto, o cuando no se puede leer el archivo de lote o la cinta o su primera línea
no nombra las columnas, o no se puede leer un documento de flujos o el documento de
ofertas o no lo es.
</translation>
    </message>
    <message>
        <location line="+236"/>
        <source>invalid rate plan for %1: &apos;%2&apos; (%3)</source>
        <translation>plan de tasas no válido para %1: &apos;%2&apos; (%3)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>invalid fee for %1: &apos;%2&apos; (AMOUNT[:SECTION[:fc|nofc]], the section A, B, C, E, F or H)</source>
        <translation>cargo no válido para %1: &apos;%2&apos; (MONTO[:SECCIÓN[:fc|nofc]], la sección A, B, C, E, F o H)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>invalid value for --fee: &apos;%1&apos; (ITEM=AMOUNT[:SECTION[:fc|nofc]])</source>
        <translation>valor no válido para --fee: &apos;%1&apos; (ELEMENTO=MONTO[:SECCIÓN[:fc|nofc]])</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>unknown fee item for --fee: &apos;%1&apos; (origination, points, prepaid_interest, insurance_premiums, buydown_funds, flood_check, tax_servicing or other)</source>
        <translation>elemento de cargo desconocido para --fee: &apos;%1&apos; (origination, points, prepaid_interest, insurance_premiums, buydown_funds, flood_check, tax_servicing u other)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 is given twice</source>
        <translation>%1 se da dos veces</translation>
    </message>
    <message>
        <location line="+115"/>
        <source>Loan Estimate figures</source>
        <translation>Cifras de la Estimación del Préstamo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Projected payments</source>
        <translation>Pagos proyectados</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Year %1</source>
        <translation>Año %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Years %1-%2</source>
        <translation>Años %1-%2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Principal &amp; interest</source>
        <translation>Capital e intereses</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Mortgage insurance</source>
        <translation>Seguro hipotecario</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Estimated escrow</source>
        <translation>Plica estimada</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Estimated total monthly payment</source>
        <translation>Pago mensual total estimado</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1-%2</source>
        <translation>%1-%2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Estimated taxes, insurance &amp; assessments:</source>
        <translation>Impuestos, seguro y tasaciones estimados:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 a month</source>
        <translation>%1 al mes</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Mortgage insurance paid:</source>
        <translation>Seguro hipotecario pagado:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>with payments 1 to %1</source>
        <translation>con los pagos 1 a %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>In 5 Years:</source>
        <translation>En 5 años:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 paid, %2 in principal</source>
        <translation>%1 pagados, %2 de capital</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>TIP:</source>
        <translation>TIP:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Estimated closing costs:</source>
        <translation>Costos de cierre estimados:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Estimated cash to close:</source>
        <translation>Efectivo para el cierre estimado:</translation>
    </message>
</context>
</TS>
