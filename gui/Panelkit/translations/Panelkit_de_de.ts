<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AlarmTexts</name>
    <message>
        <source>Active sensor shorted</source>
        <translation>Aktiver Sensor kurzgeschlossen</translation>
    </message>
    <message>
        <source>Balancing error</source>
        <translation>Auswuchtfehler</translation>
    </message>
    <message>
        <source>Balancing time exceeded</source>
        <translation>Auswuchtzeit überschritten</translation>
    </message>
    <message>
        <source>Balancing head error</source>
        <translation>Fehler am Auswuchtkopf</translation>
    </message>
    <message>
        <source>Balancing run ended in an error</source>
        <translation>Auswuchtlauf mit Fehler beendet</translation>
    </message>
    <message>
        <source>Speed measurement error</source>
        <translation>Fehler der Drehzahlmessung</translation>
    </message>
    <message>
        <source>Speed limit 1 exceeded</source>
        <translation>Drehzahlgrenze 1 überschritten</translation>
    </message>
    <message>
        <source>Speed limit 2 exceeded</source>
        <translation>Drehzahlgrenze 2 überschritten</translation>
    </message>
    <message>
        <source>Speed sensor failure</source>
        <translation>Drehzahlsensor ausgefallen</translation>
    </message>
    <message>
        <source>Balancing system control fault</source>
        <translation>Fehler der Systemsteuerung (Auswuchten)</translation>
    </message>
    <message>
        <source>Unbalance measurement error</source>
        <translation>Fehler der Unwuchtmessung</translation>
    </message>
    <message>
        <source>Unbalance limit 1 exceeded</source>
        <translation>Unwuchtgrenze 1 überschritten</translation>
    </message>
    <message>
        <source>Unbalance limit 2 exceeded</source>
        <translation>Unwuchtgrenze 2 überschritten</translation>
    </message>
    <message>
        <source>Unbalance sensor failure</source>
        <translation>Unwuchtsensor ausgefallen</translation>
    </message>
    <message>
        <source>Connection lost</source>
        <translation>Verbindung verloren</translation>
    </message>
    <message>
        <source>No data from the unit</source>
        <translation>Keine Daten von der Einheit</translation>
    </message>
    <message>
        <source>AE sensor 1 error</source>
        <translation>Fehler AE-Sensor 1</translation>
    </message>
    <message>
        <source>AE sensor 1 shorted</source>
        <translation>AE-Sensor 1 kurzgeschlossen</translation>
    </message>
    <message>
        <source>AE sensor 2 error</source>
        <translation>Fehler AE-Sensor 2</translation>
    </message>
    <message>
        <source>AE sensor 2 shorted</source>
        <translation>AE-Sensor 2 kurzgeschlossen</translation>
    </message>
    <message>
        <source>Crash limit exceeded</source>
        <translation>Crash-Grenze überschritten</translation>
    </message>
    <message>
        <source>Limit exceeded</source>
        <translation>Grenze überschritten</translation>
    </message>
    <message>
        <source>Monitoring system control fault</source>
        <translation>Fehler der Systemsteuerung (Überwachung)</translation>
    </message>
    <message>
        <source>Voltage input 1 fault</source>
        <translation>Fehler Spannungseingang 1</translation>
    </message>
    <message>
        <source>Voltage input 2 fault</source>
        <translation>Fehler Spannungseingang 2</translation>
    </message>
    <message>
        <source>Voltage input 3 fault</source>
        <translation>Fehler Spannungseingang 3</translation>
    </message>
    <message>
        <source>Voltage input 4 fault</source>
        <translation>Fehler Spannungseingang 4</translation>
    </message>
    <message>
        <source>connected</source>
        <translation>verbunden</translation>
    </message>
    <message>
        <source>connecting</source>
        <translation>Verbindung wird aufgebaut</translation>
    </message>
    <message>
        <source>connection lost</source>
        <translation>Verbindung verloren</translation>
    </message>
    <message>
        <source>disconnected</source>
        <translation>getrennt</translation>
    </message>
    <message>
        <source>Supervision data export cancelled</source>
        <translation>Export der Überwachungsdaten abgebrochen</translation>
    </message>
    <message>
        <source>Supervision data export failed</source>
        <translation>Export der Überwachungsdaten fehlgeschlagen</translation>
    </message>
    <message>
        <source>Supervision data exported</source>
        <translation>Überwachungsdaten exportiert</translation>
    </message>
</context>
<context>
    <name>OrvaOcxClass</name>
    <message>
        <source>OrvaOcx</source>
        <translation>OrvaOcx</translation>
    </message>
</context>
<context>
    <name>StatusKeyTexts</name>
    <message>
        <source>Unbalance sensor failure</source>
        <translation>Ausfall des Unwuchtsensors</translation>
    </message>
    <message>
        <source>Active unbalance sensor shorted</source>
        <translation>Aktiver Unwuchtsensor kurzgeschlossen</translation>
    </message>
    <message>
        <source>Unbalance sensor briefly overdriven</source>
        <translation>Unwuchtsensor kurzzeitig übersteuert</translation>
    </message>
    <message>
        <source>Unbalance sensor overdriven for a long time</source>
        <translation>Unwuchtsensor lange übersteuert</translation>
    </message>
    <message>
        <source>Unbalance limit 1 exceeded</source>
        <translation>Unwuchtgrenze 1 überschritten</translation>
    </message>
    <message>
        <source>Unbalance limit 2 exceeded</source>
        <translation>Unwuchtgrenze 2 überschritten</translation>
    </message>
    <message>
        <source>Speed sensor failure</source>
        <translation>Ausfall des Drehzahlsensors</translation>
    </message>
    <message>
        <source>Speed briefly out of lock</source>
        <translation>Drehzahl kurzzeitig nicht synchron</translation>
    </message>
    <message>
        <source>Sync marker passed</source>
        <translation>Synchronmarke passiert</translation>
    </message>
    <message>
        <source>Speed limit 1 exceeded</source>
        <translation>Drehzahlgrenze 1 überschritten</translation>
    </message>
    <message>
        <source>Speed limit 2 exceeded</source>
        <translation>Drehzahlgrenze 2 überschritten</translation>
    </message>
    <message>
        <source>Balancing head without error</source>
        <translation>Wuchtkopf ohne Fehler</translation>
    </message>
    <message>
        <source>No communication with the balancing head&apos;s sender</source>
        <translation>Keine Verbindung zum Sender des Wuchtkopfs</translation>
    </message>
    <message>
        <source>Short circuit in the transmitter unit</source>
        <translation>Kurzschluss in der Sendeeinheit</translation>
    </message>
    <message>
        <source>No communication with the receiver board</source>
        <translation>Keine Verbindung zur Empfängerplatine</translation>
    </message>
    <message>
        <source>No communication with the sensor ring of motor 1</source>
        <translation>Keine Verbindung zum Sensorring von Motor 1</translation>
    </message>
    <message>
        <source>No communication with the sensor ring of motor 2</source>
        <translation>Keine Verbindung zum Sensorring von Motor 2</translation>
    </message>
    <message>
        <source>Balancing head movement error</source>
        <translation>Bewegungsfehler des Wuchtkopfs</translation>
    </message>
    <message>
        <source>Movement error of motor 1</source>
        <translation>Bewegungsfehler von Motor 1</translation>
    </message>
    <message>
        <source>Movement error of motor 2</source>
        <translation>Bewegungsfehler von Motor 2</translation>
    </message>
    <message>
        <source>Neutral position not possible</source>
        <translation>Neutralstellung nicht möglich</translation>
    </message>
    <message>
        <source>Neutral position not reached in time</source>
        <translation>Neutralstellung nicht rechtzeitig erreicht</translation>
    </message>
    <message>
        <source>Balancing strategy not supported</source>
        <translation>Wuchtstrategie nicht unterstützt</translation>
    </message>
    <message>
        <source>Speed unstable</source>
        <translation>Drehzahl instabil</translation>
    </message>
    <message>
        <source>Balancing time exceeded</source>
        <translation>Wuchtzeit überschritten</translation>
    </message>
    <message>
        <source>Unbalance increases</source>
        <translation>Unwucht steigt</translation>
    </message>
    <message>
        <source>Accepted unbalance enlargement exceeded</source>
        <translation>Zulässige Unwuchtvergrößerung überschritten</translation>
    </message>
    <message>
        <source>Speed out of lock for a long time</source>
        <translation>Drehzahl lange nicht synchron</translation>
    </message>
    <message>
        <source>Weights too light</source>
        <translation>Gewichte zu leicht</translation>
    </message>
    <message>
        <source>Test unbalance is zero</source>
        <translation>Testunwucht ist null</translation>
    </message>
    <message>
        <source>Determinant is zero</source>
        <translation>Determinante ist null</translation>
    </message>
    <message>
        <source>Turn-off threshold reached</source>
        <translation>Abschaltschwelle erreicht</translation>
    </message>
    <message>
        <source>Speed too high</source>
        <translation>Drehzahl zu hoch</translation>
    </message>
    <message>
        <source>Internal speed not allowed</source>
        <translation>Interne Drehzahl nicht zulässig</translation>
    </message>
    <message>
        <source>Speed divider invalid</source>
        <translation>Drehzahlteiler ungültig</translation>
    </message>
    <message>
        <source>Internal time limit exceeded</source>
        <translation>Interne Zeitgrenze überschritten</translation>
    </message>
    <message>
        <source>Too many tries for minimization</source>
        <translation>Zu viele Versuche der Minimierung</translation>
    </message>
    <message>
        <source>%1 (plane %2)</source>
        <translation>%1 (Ebene %2)</translation>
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
    <message>
        <source>Passwords are set, but the panel still starts at Administrator, so anyone who starts it may change everything.</source>
        <translation>Passwörter sind gesetzt, aber das Panel startet noch als Administrator: Wer es startet, darf alles ändern.</translation>
    </message>
    <message>
        <source>Start at Operator</source>
        <translation>Als Bediener starten</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::AlarmIndicator</name>
    <message>
        <source>Alarms: %1</source>
        <translation>Alarme: %1</translation>
    </message>
    <message>
        <source>No alarms</source>
        <translation>Keine Alarme</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::AlarmListDialog</name>
    <message>
        <source>Alarms</source>
        <translation>Alarme</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>Acknowledge</source>
        <translation>Quittieren</translation>
    </message>
    <message>
        <source>Acknowledge all</source>
        <translation>Alle quittieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>All units</source>
        <translation>Alle Einheiten</translation>
    </message>
    <message>
        <source>cleared</source>
        <translation>gegangen</translation>
    </message>
    <message>
        <source>active</source>
        <translation>aktiv</translation>
    </message>
    <message>
        <source>acknowledged by %1</source>
        <translation>quittiert von %1</translation>
    </message>
    <message>
        <source>unacknowledged</source>
        <translation>nicht quittiert</translation>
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
    <message>
        <source>Manual balancing…</source>
        <translation>Manuelles Wuchten…</translation>
    </message>
    <message>
        <source>No answer from the unit to the switch to set %1</source>
        <translation>Keine Antwort der Einheit auf den Wechsel zu Satz %1</translation>
    </message>
    <message>
        <source>The unit refused the switch to set %1</source>
        <translation>Die Einheit hat den Wechsel zu Satz %1 abgelehnt</translation>
    </message>
    <message>
        <source>Switch the balancing of %1 to set %2?</source>
        <translation>Das Auswuchten von %1 auf Satz %2 umschalten?</translation>
    </message>
    <message>
        <source>Switch to set %1 not sent: the unit is not connected</source>
        <translation>Wechsel zu Satz %1 nicht gesendet: die Einheit ist nicht verbunden</translation>
    </message>
    <message>
        <source>Switching to set %1 ...</source>
        <translation>Wechsel zu Satz %1 ...</translation>
    </message>
    <message>
        <source>Set %1 is in use</source>
        <translation>Satz %1 ist in Gebrauch</translation>
    </message>
    <message>
        <source>No answer from the unit to the run command</source>
        <translation>Keine Antwort der Einheit auf den Wuchtbefehl</translation>
    </message>
    <message>
        <source>Automatic balancing ended, reading the result ...</source>
        <translation>Automatisches Wuchten beendet, Ergebnis wird gelesen ...</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Automatic balancing</source>
        <translation>Automatisches Wuchten</translation>
    </message>
    <message>
        <source>Manual control</source>
        <translation>Handsteuerung</translation>
    </message>
    <message>
        <source>Sender diagnosis</source>
        <translation>Senderdiagnose</translation>
    </message>
    <message>
        <source>Manual balancing</source>
        <translation>Manuelles Wuchten</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Prüfung</translation>
    </message>
    <message>
        <source>Starting up</source>
        <translation>Startet</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Start of automatic balancing not sent: the unit is not connected</source>
        <translation>Start des automatischen Wuchtens nicht gesendet: die Einheit ist nicht verbunden</translation>
    </message>
    <message>
        <source>Stop of automatic balancing not sent: the unit is not connected</source>
        <translation>Stopp des automatischen Wuchtens nicht gesendet: die Einheit ist nicht verbunden</translation>
    </message>
    <message>
        <source>Starting automatic balancing ...</source>
        <translation>Automatisches Wuchten wird gestartet ...</translation>
    </message>
    <message>
        <source>Stopping automatic balancing ...</source>
        <translation>Automatisches Wuchten wird gestoppt ...</translation>
    </message>
    <message>
        <source>Automatic balancing running for %1 s: plane 1 %2, plane 2 %3</source>
        <translation>Automatisches Wuchten läuft seit %1 s: Ebene 1 %2, Ebene 2 %3</translation>
    </message>
    <message>
        <source>Automatic balancing ended: %1</source>
        <translation>Automatisches Wuchten beendet: %1</translation>
    </message>
    <message>
        <source>%1 (plane %2)</source>
        <translation>%1 (Ebene %2)</translation>
    </message>
    <message>
        <source>unbalance sensor failure</source>
        <translation>Ausfall des Unwuchtsensors</translation>
    </message>
    <message>
        <source>rotation speed failure</source>
        <translation>Ausfall der Drehzahl</translation>
    </message>
    <message>
        <source>balancing head failure</source>
        <translation>Ausfall des Wuchtkopfs</translation>
    </message>
    <message>
        <source>balancing strategy failure</source>
        <translation>Fehler der Wuchtstrategie</translation>
    </message>
    <message>
        <source>sensor overdrive</source>
        <translation>Sensor übersteuert</translation>
    </message>
    <message>
        <source>out of lock</source>
        <translation>Synchronisation verloren</translation>
    </message>
    <message>
        <source>Target reached</source>
        <translation>Ziel erreicht</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Gestoppt</translation>
    </message>
    <message>
        <source>ended by the balancing strategy</source>
        <translation>von der Wuchtstrategie beendet</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Fehler: %1</translation>
    </message>
    <message>
        <source>No run since the unit started</source>
        <translation>Kein Lauf seit dem Start der Einheit</translation>
    </message>
    <message>
        <source>Plane %1: %2 → %3</source>
        <translation>Ebene %1: %2 → %3</translation>
    </message>
    <message>
        <source>Duration: %1 s</source>
        <translation>Dauer: %1 s</translation>
    </message>
    <message>
        <source>Amplitude</source>
        <translation>Amplitude</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Winkel</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stoppen</translation>
    </message>
    <message>
        <source>Limit %1</source>
        <translation>Grenze %1</translation>
    </message>
    <message>
        <source>Plane %1 limit %2</source>
        <translation>Ebene %1 Grenze %2</translation>
    </message>
    <message>
        <source>Unbalance plane %1</source>
        <translation>Unwucht Ebene %1</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::JournalView</name>
    <message>
        <source>Alarm raised</source>
        <translation>Alarm gekommen</translation>
    </message>
    <message>
        <source>Alarm cleared</source>
        <translation>Alarm gegangen</translation>
    </message>
    <message>
        <source>Alarm acknowledged</source>
        <translation>Alarm quittiert</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Verbindung</translation>
    </message>
    <message>
        <source>Set switch</source>
        <translation>Satzwechsel</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Befehl</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Export events</source>
        <translation>Ereignisse exportieren</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>The events could not be exported: %1</source>
        <translation>Die Ereignisse konnten nicht exportiert werden: %1</translation>
    </message>
    <message>
        <source>Current unit</source>
        <translation>Aktuelle Einheit</translation>
    </message>
    <message>
        <source>All units</source>
        <translation>Alle Einheiten</translation>
    </message>
    <message>
        <source>All events</source>
        <translation>Alle Ereignisse</translation>
    </message>
    <message>
        <source>Last hour</source>
        <translation>Letzte Stunde</translation>
    </message>
    <message>
        <source>Last 24 hours</source>
        <translation>Letzte 24 Stunden</translation>
    </message>
    <message>
        <source>Last 7 days</source>
        <translation>Letzte 7 Tage</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Mehr</translation>
    </message>
    <message>
        <source>Export CSV ...</source>
        <translation>CSV exportieren ...</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Ereignis</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Detail</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::ManualBalancingGuide</name>
    <message>
        <source>Plane %1 · weight %2 at %3°</source>
        <translation>Ebene %1 · Gewicht %2 bei %3°</translation>
    </message>
    <message>
        <source>Plane %1 · %2 g screw (%3) in hole %4</source>
        <translation>Ebene %1 · %2-g-Schraube (%3) in Bohrung %4</translation>
    </message>
    <message>
        <source>Plane %1 · %2 g screw in hole %3</source>
        <translation>Ebene %1 · %2-g-Schraube in Bohrung %3</translation>
    </message>
    <message>
        <source>Plane %1 · position %2</source>
        <translation>Ebene %1 · Position %2</translation>
    </message>
    <message>
        <source>Manual balancing</source>
        <translation>Manuelles Wuchten</translation>
    </message>
    <message>
        <source>You may not view manual balancing.</source>
        <translation>Sie dürfen das manuelle Wuchten nicht ansehen.</translation>
    </message>
    <message>
        <source>The unit is not in manual balancing. &quot;Switch to manual balancing&quot; starts it.</source>
        <translation>Die Einheit ist nicht im manuellen Wuchten. „Zum manuellen Wuchten wechseln“ startet es.</translation>
    </message>
    <message>
        <source>The unit is busy in another mode (module state %1).</source>
        <translation>Die Einheit arbeitet in einer anderen Betriebsart (Modulzustand %1).</translation>
    </message>
    <message>
        <source>Initial position</source>
        <translation>Ausgangslage</translation>
    </message>
    <message>
        <source>Test weight plane %1</source>
        <translation>Testgewicht Ebene %1</translation>
    </message>
    <message>
        <source>Compensation</source>
        <translation>Ausgleich</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Abschluss</translation>
    </message>
    <message>
        <source>Check weights</source>
        <translation>Gewichte prüfen</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>Messung</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Reading the unit&apos;s manual-balancing settings…</source>
        <translation>Die Einstellungen des manuellen Wuchtens werden von der Einheit gelesen…</translation>
    </message>
    <message>
        <source>Choose pre-balancing (new calibration) or re-balancing (calibration of %1).</source>
        <translation>Wählen Sie Vorwuchten (neue Kalibrierung) oder Nachwuchten (Kalibrierung vom %1).</translation>
    </message>
    <message>
        <source>Choose pre-balancing (new calibration); there is no calibration to re-balance from.</source>
        <translation>Wählen Sie Vorwuchten (neue Kalibrierung); für ein Nachwuchten fehlt eine Kalibrierung.</translation>
    </message>
    <message>
        <source>Fit the weights as listed, then Next starts the spindle.</source>
        <translation>Setzen Sie die Gewichte wie aufgeführt; Weiter startet dann die Spindel.</translation>
    </message>
    <message>
        <source>The initial run is measured. Next proposes the test weight for plane 1.</source>
        <translation>Der Ausgangslauf ist gemessen. Weiter schlägt das Testgewicht für Ebene 1 vor.</translation>
    </message>
    <message>
        <source>Spindle starting - %1 of %2 rpm</source>
        <translation>Spindel läuft an - %1 von %2 1/min</translation>
    </message>
    <message>
        <source>Measuring - keep the spindle running (%1 s)</source>
        <translation>Messung - Spindel weiterlaufen lassen (%1 s)</translation>
    </message>
    <message>
        <source>Fit the test weight for plane %1 as listed; only plane %1 may be moved. Then press Next.</source>
        <translation>Setzen Sie das Testgewicht für Ebene %1 wie aufgeführt; nur Ebene %1 darf verändert werden. Drücken Sie dann Weiter.</translation>
    </message>
    <message>
        <source>Stop the spindle and fit the weights as listed, then press Next.</source>
        <translation>Halten Sie die Spindel an und setzen Sie die Gewichte wie aufgeführt; drücken Sie dann Weiter.</translation>
    </message>
    <message>
        <source>Stop the spindle, then press Next.</source>
        <translation>Halten Sie die Spindel an und drücken Sie dann Weiter.</translation>
    </message>
    <message>
        <source>Fit the compensation as listed, then press Next.</source>
        <translation>Setzen Sie den Ausgleich wie aufgeführt und drücken Sie dann Weiter.</translation>
    </message>
    <message>
        <source>Plane %1: required capacity %2 %</source>
        <translation>Ebene %1: benötigte Kapazität %2 %</translation>
    </message>
    <message>
        <source>Plane %1: residual %2 µm, target %3 µm</source>
        <translation>Ebene %1: Restunwucht %2 µm, Ziel %3 µm</translation>
    </message>
    <message>
        <source>Target reached - Save and exit</source>
        <translation>Ziel erreicht - Speichern und beenden</translation>
    </message>
    <message>
        <source>Not reached yet - Next starts another round</source>
        <translation>Noch nicht erreicht - Weiter startet eine weitere Runde</translation>
    </message>
    <message>
        <source>Check that the weights sit as listed, or apply the last cycle&apos;s positions. Then press Next.</source>
        <translation>Prüfen Sie, ob die Gewichte wie aufgeführt sitzen, oder übernehmen Sie die Positionen des letzten Zyklus. Drücken Sie dann Weiter.</translation>
    </message>
    <message>
        <source>Manual balancing stopped with an error. Cancel ends it.</source>
        <translation>Das manuelle Wuchten wurde mit einem Fehler angehalten. Abbrechen beendet es.</translation>
    </message>
    <message>
        <source>The unit reports an unknown state (%1).</source>
        <translation>Die Einheit meldet einen unbekannten Zustand (%1).</translation>
    </message>
    <message>
        <source>Plane %1 · unchanged</source>
        <translation>Ebene %1 · unverändert</translation>
    </message>
    <message>
        <source>The spindle is out of lock.</source>
        <translation>Die Spindel ist außer Tritt.</translation>
    </message>
    <message>
        <source>The test weight on plane %1 is too light.</source>
        <translation>Das Testgewicht auf Ebene %1 ist zu leicht.</translation>
    </message>
    <message>
        <source>The weights on plane %1 are too light.</source>
        <translation>Die Gewichte auf Ebene %1 sind zu leicht.</translation>
    </message>
    <message>
        <source>Plane %1: missing %2 % of the required capacity</source>
        <translation>Ebene %1: es fehlen %2 % der benötigten Kapazität</translation>
    </message>
    <message>
        <source>The unit reports an error without a reason.</source>
        <translation>Die Einheit meldet einen Fehler ohne Ursache.</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::ManualBalancingPage</name>
    <message>
        <source>Switch to manual balancing</source>
        <translation>Zum manuellen Wuchten wechseln</translation>
    </message>
    <message>
        <source>Start pre-balancing</source>
        <translation>Vorwuchten starten</translation>
    </message>
    <message>
        <source>Start re-balancing</source>
        <translation>Nachwuchten starten</translation>
    </message>
    <message>
        <source>Apply positions from last cycle</source>
        <translation>Positionen des letzten Zyklus übernehmen</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Check weights</source>
        <translation>Gewichte prüfen</translation>
    </message>
    <message>
        <source>Save and exit</source>
        <translation>Speichern und beenden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Leave manual balancing</source>
        <translation>Manuelles Wuchten verlassen</translation>
    </message>
    <message>
        <source>Manual balancing</source>
        <translation>Manuelles Wuchten</translation>
    </message>
    <message>
        <source>The unit refused the positions.</source>
        <translation>Die Einheit hat die Positionen abgelehnt.</translation>
    </message>
    <message>
        <source>Reading the settings failed</source>
        <translation>Lesen der Einstellungen fehlgeschlagen</translation>
    </message>
    <message>
        <source>The unit did not take the settings</source>
        <translation>Die Einheit hat die Einstellungen nicht übernommen</translation>
    </message>
    <message>
        <source>Reading the current settings failed</source>
        <translation>Lesen der aktuellen Einstellungen fehlgeschlagen</translation>
    </message>
    <message>
        <source>Switching the settings failed</source>
        <translation>Umschalten der Einstellungen fehlgeschlagen</translation>
    </message>
    <message>
        <source>Changing the settings failed</source>
        <translation>Ändern der Einstellungen fehlgeschlagen</translation>
    </message>
    <message>
        <source>Reading the calibration failed</source>
        <translation>Lesen der Kalibrierung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Reading the screw lists failed</source>
        <translation>Lesen der Schraubenlisten fehlgeschlagen</translation>
    </message>
    <message>
        <source>Reading a screw list failed</source>
        <translation>Lesen einer Schraubenliste fehlgeschlagen</translation>
    </message>
    <message>
        <source>Reading the test weight lists failed</source>
        <translation>Lesen der Testgewichtslisten fehlgeschlagen</translation>
    </message>
    <message>
        <source>Reading a test weight list failed</source>
        <translation>Lesen einer Testgewichtsliste fehlgeschlagen</translation>
    </message>
    <message>
        <source>Reading the last cycle&apos;s positions failed</source>
        <translation>Lesen der Positionen des letzten Zyklus fehlgeschlagen</translation>
    </message>
    <message>
        <source>This unit has no balancing function.</source>
        <translation>Diese Einheit hat keine Wuchtfunktion.</translation>
    </message>
    <message>
        <source>Connection lost - the guide resumes when the unit is back.</source>
        <translation>Verbindung verloren - die Anleitung geht weiter, sobald die Einheit wieder da ist.</translation>
    </message>
    <message>
        <source>The unit&apos;s manual-balancing settings could not be read.</source>
        <translation>Die Einstellungen der Einheit für das manuelle Wuchten konnten nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Abort manual balancing? Nothing is saved.</source>
        <translation>Manuelles Wuchten abbrechen? Es wird nichts gespeichert.</translation>
    </message>
    <message>
        <source>Not sent - the unit is not connected.</source>
        <translation>Nicht gesendet - die Einheit ist nicht verbunden.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>The unit did not accept &quot;%1&quot; in step &quot;%2&quot;.</source>
        <translation>Die Einheit hat „%1“ im Schritt „%2“ nicht angenommen.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message>
        <source>Weights after this step</source>
        <translation>Gewichte nach diesem Schritt</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::ManualBalancingPolarView</name>
    <message>
        <source>Inside: the measured vibration of plane %1. Ring: the rotor, 0 mark at the top.</source>
        <translation>Innen: die gemessene Schwingung von Ebene %1. Ring: der Rotor, 0-Marke oben.</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::ManualBalancingSettingsDialog</name>
    <message>
        <source>Manual-balancing settings</source>
        <translation>Einstellungen für das manuelle Wuchten</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::ManualBalancingSettingsPanel</name>
    <message>
        <source>Settings %1 &quot;%2&quot; - %3</source>
        <translation>Einstellungen %1 „%2“ - %3</translation>
    </message>
    <message>
        <source>two-plane balancing</source>
        <translation>Zwei-Ebenen-Wuchten</translation>
    </message>
    <message>
        <source>single-plane balancing</source>
        <translation>Ein-Ebenen-Wuchten</translation>
    </message>
    <message>
        <source>Plane %1: screws in %2 holes, target %3 µm, screw list &quot;%4&quot;</source>
        <translation>Ebene %1: Schrauben in %2 Bohrungen, Ziel %3 µm, Schraubenliste „%4“</translation>
    </message>
    <message>
        <source>Plane %1: two weights, target %2 µm, test weight list &quot;%3&quot;</source>
        <translation>Ebene %1: zwei Gewichte, Ziel %2 µm, Testgewichtsliste „%3“</translation>
    </message>
    <message>
        <source>Calibrated on %1 at %2, %3 rpm</source>
        <translation>Kalibriert am %1 um %2, %3 1/min</translation>
    </message>
    <message>
        <source>Not calibrated</source>
        <translation>Nicht kalibriert</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Switch</source>
        <translation>Umschalten</translation>
    </message>
    <message>
        <source>Edit…</source>
        <translation>Bearbeiten…</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::MonitoringControl</name>
    <message>
        <source>No answer from the unit</source>
        <translation>Keine Antwort der Einheit</translation>
    </message>
    <message>
        <source>The unit refused the switch to set %1</source>
        <translation>Die Einheit hat den Wechsel zu Satz %1 abgelehnt</translation>
    </message>
    <message>
        <source>Stop supervision</source>
        <translation>Überwachung stoppen</translation>
    </message>
    <message>
        <source>Start supervision</source>
        <translation>Überwachung starten</translation>
    </message>
    <message>
        <source>Switch set</source>
        <translation>Satz umschalten</translation>
    </message>
    <message>
        <source>Switch the monitoring of %1, module %2, to set %3?</source>
        <translation>Die Überwachung von %1, Modul %2, auf Satz %3 umschalten?</translation>
    </message>
    <message>
        <source>Switch to set %1 not sent: the unit is not connected</source>
        <translation>Wechsel zu Satz %1 nicht gesendet: die Einheit ist nicht verbunden</translation>
    </message>
    <message>
        <source>Switching to set %1 ...</source>
        <translation>Wechsel zu Satz %1 ...</translation>
    </message>
    <message>
        <source>Start of supervision not sent: the unit is not connected</source>
        <translation>Start der Überwachung nicht gesendet: die Einheit ist nicht verbunden</translation>
    </message>
    <message>
        <source>Stop of supervision not sent: the unit is not connected</source>
        <translation>Stopp der Überwachung nicht gesendet: die Einheit ist nicht verbunden</translation>
    </message>
    <message>
        <source>Starting supervision ...</source>
        <translation>Überwachung wird gestartet ...</translation>
    </message>
    <message>
        <source>Stopping supervision ...</source>
        <translation>Überwachung wird gestoppt ...</translation>
    </message>
    <message>
        <source>Set %1 is in use</source>
        <translation>Satz %1 ist in Gebrauch</translation>
    </message>
    <message>
        <source>The unit refused to start supervision</source>
        <translation>Die Einheit hat den Start der Überwachung abgelehnt</translation>
    </message>
    <message>
        <source>The unit refused to stop supervision</source>
        <translation>Die Einheit hat den Stopp der Überwachung abgelehnt</translation>
    </message>
    <message>
        <source>Supervision started</source>
        <translation>Überwachung gestartet</translation>
    </message>
    <message>
        <source>Supervision stopped</source>
        <translation>Überwachung gestoppt</translation>
    </message>
    <message>
        <source>Supervision control</source>
        <translation>Überwachungssteuerung</translation>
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
    <message>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Export view</source>
        <translation>Ansicht exportieren</translation>
    </message>
    <message>
        <source>The view could not be exported: %1</source>
        <translation>Die Ansicht konnte nicht exportiert werden: %1</translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation>PNG-Bilder (*.png)</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Skala</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>While paused, the mouse wheel and the arrow keys scroll through the last 10 minutes.</source>
        <translation>Angehalten blättern Mausrad und Pfeiltasten durch die letzten 10 Minuten.</translation>
    </message>
    <message>
        <source>Reset view</source>
        <translation>Ansicht zurücksetzen</translation>
    </message>
    <message>
        <source>%1 · crossings: %2</source>
        <translation>%1 · Überschreitungen: %2</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Einrichtung</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Kalibrierung</translation>
    </message>
    <message>
        <source>Blocked</source>
        <translation>Gesperrt</translation>
    </message>
    <message>
        <source>Unknown (%1)</source>
        <translation>Unbekannt (%1)</translation>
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
    <message>
        <source>no data for %1 s</source>
        <translation>keine Daten seit %1 s</translation>
    </message>
    <message>
        <source>The settings folder of the installation cannot be written; your settings are kept in %1.</source>
        <translation>Der Einstellungsordner der Installation ist schreibgeschützt; Ihre Einstellungen liegen in %1.</translation>
    </message>
    <message>
        <source>The settings could not be written to %1; changes are lost when the panel closes.</source>
        <translation>Die Einstellungen konnten nicht in %1 geschrieben werden; Änderungen gehen beim Schließen des Panels verloren.</translation>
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
    <name>quorix::Panelkit::PanelStatusBar</name>
    <message>
        <source>measuring data rate…</source>
        <translation>Datenrate wird gemessen…</translation>
    </message>
    <message>
        <source>%1 datagrams/s</source>
        <translation>%1 Datagramme/s</translation>
    </message>
    <message>
        <source>no data</source>
        <translation>keine Daten</translation>
    </message>
    <message>
        <source>last data %1 s ago</source>
        <translation>letzte Daten vor %1 s</translation>
    </message>
    <message numerus="yes">
        <source>%1 (back to %2 after %n min without use)</source>
        <translation>
            <numerusform>%1 (zurück zu %2 nach %n min ohne Bedienung)</numerusform>
            <numerusform>%1 (zurück zu %2 nach %n min ohne Bedienung)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::PolarPlot</name>
    <message>
        <source>Plane %1: %2 at %3</source>
        <translation>Ebene %1: %2 bei %3</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::ReflectableForm</name>
    <message>
        <source>%1 takes at most %2 bytes (%3 now).</source>
        <translation>%1 darf höchstens %2 Byte lang sein (jetzt %3).</translation>
    </message>
    <message>
        <source>%1 needs at least %2 bytes.</source>
        <translation>%1 braucht mindestens %2 Byte.</translation>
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
    <name>quorix::Panelkit::StaleValuesBar</name>
    <message>
        <source>No data for %1 s - the faded values are the last received</source>
        <translation>Keine Daten seit %1 s - die blassen Werte sind die zuletzt empfangenen</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::SupervisionExport</name>
    <message>
        <source>Export supervision data</source>
        <translation>Überwachungsdaten exportieren</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>Writing the supervision data ...</source>
        <translation>Überwachungsdaten werden geschrieben ...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Supervision data written to %1: %2 samples</source>
        <translation>Überwachungsdaten in %1 geschrieben: %2 Messwerte</translation>
    </message>
    <message>
        <source>Export cancelled: %1 was not written</source>
        <translation>Export abgebrochen: %1 wurde nicht geschrieben</translation>
    </message>
    <message>
        <source>The supervision data could not be written to %1: %2</source>
        <translation>Die Überwachungsdaten konnten nicht in %1 geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Export supervision data ...</source>
        <translation>Überwachungsdaten exportieren ...</translation>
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
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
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
    <message>
        <source>no data</source>
        <translation>keine Daten</translation>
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
    <message>
        <source>TRACE</source>
        <translation>ABLAUF</translation>
    </message>
    <message>
        <source>DEBUG</source>
        <translation>FEHLERSUCHE</translation>
    </message>
    <message>
        <source>INFO</source>
        <translation>HINWEIS</translation>
    </message>
    <message>
        <source>WARN</source>
        <translation>WARNUNG</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>FEHLER</translation>
    </message>
    <message>
        <source>FATAL</source>
        <translation>SCHWERER FEHLER</translation>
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
    <message>
        <source>Log</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>Ereignisse</translation>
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
    <message>
        <source>Connect all</source>
        <translation>Alle verbinden</translation>
    </message>
    <message>
        <source>Filter by name, address, type or serial number</source>
        <translation>Nach Name, Adresse, Typ oder Seriennummer filtern</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::WeightPositionsEditor</name>
    <message>
        <source>Plane %1</source>
        <translation>Ebene %1</translation>
    </message>
    <message>
        <source>hole </source>
        <translation>Bohrung </translation>
    </message>
    <message>
        <source>°</source>
        <translation>°</translation>
    </message>
    <message>
        <source>%1 g</source>
        <translation>%1 g</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Screw %1</source>
        <translation>Schraube %1</translation>
    </message>
    <message>
        <source>Weight %1</source>
        <translation>Gewicht %1</translation>
    </message>
    <message>
        <source>Add screw</source>
        <translation>Schraube hinzufügen</translation>
    </message>
    <message>
        <source>Add weight</source>
        <translation>Gewicht hinzufügen</translation>
    </message>
    <message>
        <source>Position %1 on plane %2 is not valid</source>
        <translation>Position %1 auf Ebene %2 ist ungültig</translation>
    </message>
    <message>
        <source>The weights on plane %1 overlap (less than %2° apart)</source>
        <translation>Die Gewichte auf Ebene %1 überlappen (weniger als %2° Abstand)</translation>
    </message>
    <message>
        <source>Only the test weights of plane %1 may be changed now</source>
        <translation>Jetzt dürfen nur die Testgewichte von Ebene %1 geändert werden</translation>
    </message>
    <message>
        <source>Plane %1 needs exactly two weights</source>
        <translation>Ebene %1 braucht genau zwei Gewichte</translation>
    </message>
    <message>
        <source>Wrong kind of position for plane %1</source>
        <translation>Falsche Art von Position für Ebene %1</translation>
    </message>
    <message>
        <source>A %1 g screw is not in the screw list of plane %2</source>
        <translation>Eine %1-g-Schraube steht nicht in der Schraubenliste von Ebene %2</translation>
    </message>
    <message>
        <source>The positions on plane %1 are not valid (code %2)</source>
        <translation>Die Positionen auf Ebene %1 sind ungültig (Code %2)</translation>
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
    <message>
        <source>Manual balancing</source>
        <translation>Manuelles Wuchten</translation>
    </message>
</context>
</TS>
