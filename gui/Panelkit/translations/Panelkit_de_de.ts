<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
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
        <translation>Zugriffsebene</translation>
    </message>
    <message>
        <source>Change access level</source>
        <translation>Zugriffsebene wechseln</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Log in</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Service</translation>
    </message>
    <message>
        <source>Service password</source>
        <translation>Service-Passwort</translation>
    </message>
    <message>
        <source>Service login</source>
        <translation>Service-Anmeldung</translation>
    </message>
    <message>
        <source>Leave service mode</source>
        <translation>Service-Modus verlassen</translation>
    </message>
    <message>
        <source>Change password</source>
        <translation>Passwort ändern</translation>
    </message>
    <message>
        <source>Old password</source>
        <translation>Altes Passwort</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>Neues Passwort</translation>
    </message>
    <message>
        <source>Repeat new password</source>
        <translation>Neues Passwort wiederholen</translation>
    </message>
    <message>
        <source>Start-up</source>
        <translation>Programmstart</translation>
    </message>
    <message>
        <source>Ask for password after start-up</source>
        <translation>Nach dem Start nach dem Passwort fragen</translation>
    </message>
    <message>
        <source>Wrong password</source>
        <translation>Falsches Passwort</translation>
    </message>
    <message>
        <source>Password changed</source>
        <translation>Passwort geändert</translation>
    </message>
    <message>
        <source>The new passwords do not match</source>
        <translation>Die neuen Passwörter stimmen nicht überein</translation>
    </message>
    <message>
        <source>Access level: %1</source>
        <translation>Zugriffsebene: %1</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::BalancingPage</name>
    <message>
        <source>Balancing</source>
        <translation>Auswuchten</translation>
    </message>
    <message>
        <source>This unit has no balancing function.</source>
        <translation>Diese Einheit hat keine Wuchtfunktion.</translation>
    </message>
    <message>
        <source>bad</source>
        <translation>gestört</translation>
    </message>
    <message>
        <source>good</source>
        <translation>gut</translation>
    </message>
    <message>
        <source>Values</source>
        <translation>Werte</translation>
    </message>
    <message>
        <source>Plane %1</source>
        <translation>Ebene %1</translation>
    </message>
    <message>
        <source>Rotation speed [1/min]</source>
        <translation>Drehzahl [1/min]</translation>
    </message>
    <message>
        <source>Unbalance</source>
        <translation>Unwucht</translation>
    </message>
    <message>
        <source>System control</source>
        <translation>Systemüberwachung</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Module state</source>
        <translation>Modulzustand</translation>
    </message>
    <message>
        <source>Set in use</source>
        <translation>Aktiver Satz</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Nummer</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Switch set</source>
        <translation>Satz umschalten</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::MonitoringPage</name>
    <message>
        <source>Monitoring</source>
        <translation>Überwachung</translation>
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
        <translation>Diese Einheit hat keine Überwachungsfunktion.</translation>
    </message>
    <message>
        <source>started</source>
        <translation>gestartet</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>gestoppt</translation>
    </message>
    <message>
        <source>Crash limit</source>
        <translation>Crash-Grenze</translation>
    </message>
    <message>
        <source>Crash limit exceeded</source>
        <translation>Crash-Grenze überschritten</translation>
    </message>
    <message>
        <source>Crash limit: %1 %</source>
        <translation>Crash-Grenze: %1 %</translation>
    </message>
    <message>
        <source>Limit %1 &quot;%2&quot; exceeded</source>
        <translation>Grenze %1 &quot;%2&quot; überschritten</translation>
    </message>
    <message>
        <source>Limit %1 &quot;%2&quot;: %3 %</source>
        <translation>Grenze %1 &quot;%2&quot;: %3 %</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>shorted</source>
        <translation>Kurzschluss</translation>
    </message>
    <message>
        <source>sensor error</source>
        <translation>Sensorfehler</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>bad</source>
        <translation>gestört</translation>
    </message>
    <message>
        <source>good</source>
        <translation>gut</translation>
    </message>
    <message>
        <source>error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Modul</translation>
    </message>
    <message>
        <source>Module 1</source>
        <translation>Modul 1</translation>
    </message>
    <message>
        <source>Module 2</source>
        <translation>Modul 2</translation>
    </message>
    <message>
        <source>Span</source>
        <translation>Zeitspanne</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>Supervision</source>
        <translation>Überwachung</translation>
    </message>
    <message>
        <source>Active set</source>
        <translation>Aktiver Satz</translation>
    </message>
    <message>
        <source>Set name</source>
        <translation>Satzname</translation>
    </message>
    <message>
        <source>Limits</source>
        <translation>Grenzen</translation>
    </message>
    <message>
        <source>Voltage channels</source>
        <translation>Spannungskanäle</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Kanal</translation>
    </message>
    <message>
        <source>Amplification</source>
        <translation>Verstärkung</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Voltage %1</source>
        <translation>Spannung %1</translation>
    </message>
    <message>
        <source>Errors</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>AE channel %1</source>
        <translation>AE-Kanal %1</translation>
    </message>
    <message>
        <source>System control</source>
        <translation>Systemüberwachung</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::ORVAWidget</name>
    <message>
        <source>No unit</source>
        <translation>Keine Einheit</translation>
    </message>
    <message>
        <source>Switch language</source>
        <translation>Sprache wechseln</translation>
    </message>
    <message>
        <source>The settings file could not be read. It was kept as %1; default settings are in use.</source>
        <translation>Die Einstellungsdatei konnte nicht gelesen werden. Sie wurde als %1 aufbewahrt; die Standardeinstellungen sind aktiv.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::PanelPage</name>
    <message>
        <source>No unit selected - choose one on the Units page</source>
        <translation>Keine Einheit ausgewählt - wählen Sie eine auf der Seite Einheiten</translation>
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
        <translation>Ebene %1</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::RightsDialog</name>
    <message>
        <source>Wrong password</source>
        <translation>Falsches Passwort</translation>
    </message>
    <message>
        <source>Access level</source>
        <translation>Zugriffsebene</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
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
        <translation>jetzt</translation>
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
        <translation>nicht verbunden</translation>
    </message>
    <message>
        <source>disconnected</source>
        <translation>getrennt</translation>
    </message>
    <message>
        <source>connection lost - reconnecting</source>
        <translation>Verbindung verloren - verbinde erneut</translation>
    </message>
    <message>
        <source>connecting</source>
        <translation>verbinde</translation>
    </message>
    <message>
        <source>connected</source>
        <translation>verbunden</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>ja</translation>
    </message>
    <message>
        <source>no</source>
        <translation>nein</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>IP-Adresse</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>Bundle version</source>
        <translation>Bundle-Version</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>Alive</source>
        <translation>Lebenszeichen</translation>
    </message>
    <message>
        <source>Panel lock</source>
        <translation>Bediensperre</translation>
    </message>
    <message>
        <source>In use</source>
        <translation>In Benutzung</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::UnitLogModel</name>
    <message>
        <source>Received</source>
        <translation>Empfangen</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Stufe</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Meldung</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::UnitLogPage</name>
    <message>
        <source>Unit log</source>
        <translation>Einheiten-Log</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Lowest level shown</source>
        <translation>Niedrigste angezeigte Stufe</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::UnitsPage</name>
    <message>
        <source>Units</source>
        <translation>Einheiten</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Trennen</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Search now</source>
        <translation>Jetzt suchen</translation>
    </message>
    <message>
        <source>Searching for units…</source>
        <translation>Suche nach Einheiten…</translation>
    </message>
    <message>
        <source>No units found - check the network or press Search now</source>
        <translation>Keine Einheiten gefunden - prüfen Sie das Netzwerk oder drücken Sie Jetzt suchen</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::configuration::DeviceSettingsWidget</name>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Trennen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>No unit selected</source>
        <translation>Keine Einheit ausgewählt</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Article number</source>
        <translation>Artikelnummer</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>Bundle version</source>
        <translation>Bundle-Version</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>IP-Adresse</translation>
    </message>
    <message>
        <source>MAC address</source>
        <translation>MAC-Adresse</translation>
    </message>
    <message>
        <source>Panel lock</source>
        <translation>Bediensperre</translation>
    </message>
    <message>
        <source>locked</source>
        <translation>gesperrt</translation>
    </message>
    <message>
        <source>free</source>
        <translation>frei</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::configuration::ViewSelectionWidget</name>
    <message>
        <source>Units</source>
        <translation>Einheiten</translation>
    </message>
    <message>
        <source>Balancing</source>
        <translation>Auswuchten</translation>
    </message>
    <message>
        <source>Monitoring</source>
        <translation>Überwachung</translation>
    </message>
    <message>
        <source>Unit log</source>
        <translation>Einheiten-Log</translation>
    </message>
    <message>
        <source>Access level</source>
        <translation>Zugriffsebene</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Seiten</translation>
    </message>
</context>
</TS>
