<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>OrvaOcxClass</name>
    <message>
        <source>OrvaOcx</source>
        <translation>OrvaOcx</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::AccessLevelPage</name>
    <message>
        <source>Access level</source>
        <translation>Livello di accesso</translation>
    </message>
    <message>
        <source>Change access level</source>
        <translation>Cambia livello di accesso</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Log in</source>
        <translation>Accedi</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Assistenza</translation>
    </message>
    <message>
        <source>Service password</source>
        <translation>Password assistenza</translation>
    </message>
    <message>
        <source>Service login</source>
        <translation>Accesso assistenza</translation>
    </message>
    <message>
        <source>Leave service mode</source>
        <translation>Esci dalla modalità assistenza</translation>
    </message>
    <message>
        <source>Change password</source>
        <translation>Cambia password</translation>
    </message>
    <message>
        <source>Old password</source>
        <translation>Vecchia password</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>Nuova password</translation>
    </message>
    <message>
        <source>Repeat new password</source>
        <translation>Ripeti la nuova password</translation>
    </message>
    <message>
        <source>Start-up</source>
        <translation>Avvio</translation>
    </message>
    <message>
        <source>Ask for password after start-up</source>
        <translation>Chiedi la password dopo l&apos;avvio</translation>
    </message>
    <message>
        <source>Wrong password</source>
        <translation>Password errata</translation>
    </message>
    <message>
        <source>Password changed</source>
        <translation>Password modificata</translation>
    </message>
    <message>
        <source>The new passwords do not match</source>
        <translation>Le nuove password non coincidono</translation>
    </message>
    <message>
        <source>Access level: %1</source>
        <translation>Livello di accesso: %1</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::BalancingPage</name>
    <message>
        <source>Balancing</source>
        <translation>Equilibratura</translation>
    </message>
    <message>
        <source>This unit has no balancing function.</source>
        <translation>Questa unità non ha la funzione di equilibratura.</translation>
    </message>
    <message>
        <source>bad</source>
        <translation>guasto</translation>
    </message>
    <message>
        <source>good</source>
        <translation>buono</translation>
    </message>
    <message>
        <source>Values</source>
        <translation>Valori</translation>
    </message>
    <message>
        <source>Plane %1</source>
        <translation>Piano %1</translation>
    </message>
    <message>
        <source>Rotation speed [1/min]</source>
        <translation>Velocità di rotazione [1/min]</translation>
    </message>
    <message>
        <source>Unbalance</source>
        <translation>Squilibrio</translation>
    </message>
    <message>
        <source>System control</source>
        <translation>Controllo di sistema</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stato</translation>
    </message>
    <message>
        <source>Module state</source>
        <translation>Stato del modulo</translation>
    </message>
    <message>
        <source>Set in use</source>
        <translation>Set attivo</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Numero</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Switch set</source>
        <translation>Cambia set</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::MonitoringPage</name>
    <message>
        <source>Monitoring</source>
        <translation>Monitoraggio</translation>
    </message>
    <message>
        <source>AE</source>
        <translation>AE</translation>
    </message>
    <message>
        <source>Crash</source>
        <translation>Crash</translation>
    </message>
    <message>
        <source>This unit has no monitoring function.</source>
        <translation>Questa unità non ha la funzione di monitoraggio.</translation>
    </message>
    <message>
        <source>started</source>
        <translation>avviato</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>arrestato</translation>
    </message>
    <message>
        <source>Crash limit</source>
        <translation>Limite crash</translation>
    </message>
    <message>
        <source>Crash limit exceeded</source>
        <translation>Limite crash superato</translation>
    </message>
    <message>
        <source>Crash limit: %1 %</source>
        <translation>Limite crash: %1 %</translation>
    </message>
    <message>
        <source>Limit %1 &quot;%2&quot; exceeded</source>
        <translation>Limite %1 &quot;%2&quot; superato</translation>
    </message>
    <message>
        <source>Limit %1 &quot;%2&quot;: %3 %</source>
        <translation>Limite %1 &quot;%2&quot;: %3 %</translation>
    </message>
    <message>
        <source>none</source>
        <translation>nessuno</translation>
    </message>
    <message>
        <source>shorted</source>
        <translation>in cortocircuito</translation>
    </message>
    <message>
        <source>sensor error</source>
        <translation>errore sensore</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>bad</source>
        <translation>guasto</translation>
    </message>
    <message>
        <source>good</source>
        <translation>buono</translation>
    </message>
    <message>
        <source>error</source>
        <translation>errore</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Modulo</translation>
    </message>
    <message>
        <source>Module 1</source>
        <translation>Modulo 1</translation>
    </message>
    <message>
        <source>Module 2</source>
        <translation>Modulo 2</translation>
    </message>
    <message>
        <source>Span</source>
        <translation>Intervallo</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Stato</translation>
    </message>
    <message>
        <source>Supervision</source>
        <translation>Supervisione</translation>
    </message>
    <message>
        <source>Active set</source>
        <translation>Set attivo</translation>
    </message>
    <message>
        <source>Set name</source>
        <translation>Nome del set</translation>
    </message>
    <message>
        <source>Limits</source>
        <translation>Limiti</translation>
    </message>
    <message>
        <source>Voltage channels</source>
        <translation>Canali di tensione</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Canale</translation>
    </message>
    <message>
        <source>Amplification</source>
        <translation>Amplificazione</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valore</translation>
    </message>
    <message>
        <source>Voltage %1</source>
        <translation>Tensione %1</translation>
    </message>
    <message>
        <source>Errors</source>
        <translation>Errori</translation>
    </message>
    <message>
        <source>AE channel %1</source>
        <translation>Canale AE %1</translation>
    </message>
    <message>
        <source>System control</source>
        <translation>Controllo di sistema</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::ORVAWidget</name>
    <message>
        <source>No unit</source>
        <translation>Nessuna unità</translation>
    </message>
    <message>
        <source>Switch language</source>
        <translation>Cambia lingua</translation>
    </message>
    <message>
        <source>The settings file could not be read. It was kept as %1; default settings are in use.</source>
        <translation>Impossibile leggere il file delle impostazioni. È stato conservato come %1; sono in uso le impostazioni predefinite.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::PanelPage</name>
    <message>
        <source>No unit selected - choose one on the Units page</source>
        <translation>Nessuna unità selezionata - sceglierne una nella pagina Unità</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::PolarPlot</name>
    <message>
        <source>0°</source>
        <translation>0°</translation>
    </message>
    <message>
        <source>90°</source>
        <translation>90°</translation>
    </message>
    <message>
        <source>Plane %1</source>
        <translation>Piano %1</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::RightsDialog</name>
    <message>
        <source>Wrong password</source>
        <translation>Password errata</translation>
    </message>
    <message>
        <source>Access level</source>
        <translation>Livello di accesso</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::TrendChart</name>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>now</source>
        <translation>adesso</translation>
    </message>
    <message>
        <source>-%1 s</source>
        <translation>-%1 s</translation>
    </message>
    <message>
        <source>%1 (%2 %)</source>
        <translation>%1 (%2 %)</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::UnitListModel</name>
    <message>
        <source>not connected</source>
        <translation>non connesso</translation>
    </message>
    <message>
        <source>disconnected</source>
        <translation>disconnesso</translation>
    </message>
    <message>
        <source>connection lost - reconnecting</source>
        <translation>connessione persa - riconnessione in corso</translation>
    </message>
    <message>
        <source>connecting</source>
        <translation>connessione in corso</translation>
    </message>
    <message>
        <source>connected</source>
        <translation>connesso</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>sì</translation>
    </message>
    <message>
        <source>no</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>Indirizzo IP</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>Numero di serie</translation>
    </message>
    <message>
        <source>Bundle version</source>
        <translation>Versione bundle</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Stato</translation>
    </message>
    <message>
        <source>Alive</source>
        <translation>Segnale di vita</translation>
    </message>
    <message>
        <source>Panel lock</source>
        <translation>Blocco pannello</translation>
    </message>
    <message>
        <source>In use</source>
        <translation>In uso</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::UnitLogModel</name>
    <message>
        <source>Received</source>
        <translation>Ricevuto</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Livello</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Messaggio</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::UnitLogPage</name>
    <message>
        <source>Unit log</source>
        <translation>Registro unità</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Cancella</translation>
    </message>
    <message>
        <source>Lowest level shown</source>
        <translation>Livello minimo visualizzato</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::UnitsPage</name>
    <message>
        <source>Units</source>
        <translation>Unità</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connetti</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Disconnetti</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Mostra</translation>
    </message>
    <message>
        <source>Search now</source>
        <translation>Cerca ora</translation>
    </message>
    <message>
        <source>Searching for units…</source>
        <translation>Ricerca unità in corso…</translation>
    </message>
    <message>
        <source>No units found - check the network or press Search now</source>
        <translation>Nessuna unità trovata - controllare la rete o premere Cerca ora</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::configuration::DeviceSettingsWidget</name>
    <message>
        <source>Connect</source>
        <translation>Connetti</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Disconnetti</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>No unit selected</source>
        <translation>Nessuna unità selezionata</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Article number</source>
        <translation>Codice articolo</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>Numero di serie</translation>
    </message>
    <message>
        <source>Bundle version</source>
        <translation>Versione bundle</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>Indirizzo IP</translation>
    </message>
    <message>
        <source>MAC address</source>
        <translation>Indirizzo MAC</translation>
    </message>
    <message>
        <source>Panel lock</source>
        <translation>Blocco pannello</translation>
    </message>
    <message>
        <source>locked</source>
        <translation>bloccato</translation>
    </message>
    <message>
        <source>free</source>
        <translation>libero</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::configuration::ViewSelectionWidget</name>
    <message>
        <source>Units</source>
        <translation>Unità</translation>
    </message>
    <message>
        <source>Balancing</source>
        <translation>Equilibratura</translation>
    </message>
    <message>
        <source>Monitoring</source>
        <translation>Monitoraggio</translation>
    </message>
    <message>
        <source>Unit log</source>
        <translation>Registro unità</translation>
    </message>
    <message>
        <source>Access level</source>
        <translation>Livello di accesso</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Pagine</translation>
    </message>
</context>
</TS>
