<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>BackupRestoreForm</name>
    <message>
        <source>Create Backup</source>
        <translation>Sicherung erstellen</translation>
    </message>
    <message>
        <source>Restore Backup</source>
        <translation>Sicherung wiederherstellen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>ChangeConfigletForm</name>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresse:</translation>
    </message>
    <message>
        <source>Profibus:</source>
        <translation>Profibus:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Übernehmen</translation>
    </message>
</context>
<context>
    <name>DetailsWidget</name>
    <message>
        <source>Local Search Adapter (found by)</source>
        <translation>Lokaler Suchadapter (gefunden über)</translation>
    </message>
    <message>
        <source>Network Interface:</source>
        <translation>Netzwerkschnittstelle:</translation>
    </message>
    <message>
        <source>&lt;Network Interface&gt;</source>
        <translation>&lt;Netzwerkschnittstelle&gt;</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>IP-Adresse:</translation>
    </message>
    <message>
        <source>&lt;IP&gt;</source>
        <translation>&lt;IP&gt;</translation>
    </message>
    <message>
        <source>Subnet Mask:</source>
        <translation>Subnetzmaske:</translation>
    </message>
    <message>
        <source>&lt;Subnet Mask&gt;</source>
        <translation>&lt;Subnetzmaske&gt;</translation>
    </message>
    <message>
        <source>Device is not located in the same subnet!</source>
        <translation>Die Einheit liegt nicht im selben Subnetz!</translation>
    </message>
    <message>
        <source>Device Configuration</source>
        <translation>Einheitenkonfiguration</translation>
    </message>
    <message>
        <source>Device Name, Device Address, Profibus Address, ...</source>
        <translation>Name der Einheit, Adresse der Einheit, Profibus-Adresse, ...</translation>
    </message>
    <message>
        <source>Network Configuration</source>
        <translation>Netzwerkkonfiguration</translation>
    </message>
    <message>
        <source>IP Address, Subnet Mask, ...</source>
        <translation>IP-Adresse, Subnetzmaske, ...</translation>
    </message>
    <message>
        <source>Update Firmware</source>
        <translation>Firmware aktualisieren</translation>
    </message>
    <message>
        <source>Backup / Restore</source>
        <translation>Sichern / Wiederherstellen</translation>
    </message>
    <message>
        <source>Device Details</source>
        <translation>Details der Einheit</translation>
    </message>
    <message>
        <source>Article Number:</source>
        <translation>Artikelnummer:</translation>
    </message>
    <message>
        <source>Serial Number:</source>
        <translation>Seriennummer:</translation>
    </message>
    <message>
        <source>MAC-Address:</source>
        <translation>MAC-Adresse:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresse:</translation>
    </message>
    <message>
        <source>Profibus Address:</source>
        <translation>Profibus-Adresse:</translation>
    </message>
    <message>
        <source>IP-Address:</source>
        <translation>IP-Adresse:</translation>
    </message>
    <message>
        <source>Firmware Version:</source>
        <translation>Firmware-Version:</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdateForm</name>
    <message>
        <source>Source file:</source>
        <translation>Quelldatei:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Run Update</source>
        <translation>Aktualisierung starten</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
</context>
<context>
    <name>HostKeyQuestion</name>
    <message>
        <source>Host Key Changed</source>
        <translation>Host-Schlüssel geändert</translation>
    </message>
    <message>
        <source>The unit %1 offered another host key than the one known for it.

Known key: %2
Offered key: %3

Known keys are kept in %4.</source>
        <translation>Die Einheit %1 hat einen anderen Host-Schlüssel angeboten als den für sie bekannten.

Bekannter Schlüssel: %2
Angebotener Schlüssel: %3

Bekannte Schlüssel werden in %4 gespeichert.</translation>
    </message>
    <message>
        <source>Accept New Key</source>
        <translation>Neuen Schlüssel annehmen</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Device Configurator</source>
        <translation>Einheiten-Konfigurator</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
</context>
<context>
    <name>NetworkAddressRules</name>
    <message>
        <source>Configuration of IP addresses starting from 224.0.0.0 is not allowed!</source>
        <translation>IP-Adressen ab 224.0.0.0 dürfen nicht konfiguriert werden!</translation>
    </message>
    <message>
        <source>The provided device ip address (%1) is not valid!</source>
        <translation>Die angegebene IP-Adresse der Einheit (%1) ist ungültig!</translation>
    </message>
    <message>
        <source>Invalid subnet mask provided!</source>
        <translation>Ungültige Subnetzmaske angegeben!</translation>
    </message>
</context>
<context>
    <name>NetworkConfigurationForm</name>
    <message>
        <source>IP Assignment:</source>
        <translation>IP-Zuweisung:</translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>Static</source>
        <translation>Statisch</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>IP-Adresse:</translation>
    </message>
    <message>
        <source>Subnet Mask:</source>
        <translation>Subnetzmaske:</translation>
    </message>
    <message>
        <source>Gateway:</source>
        <translation>Gateway:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Übernehmen</translation>
    </message>
</context>
<context>
    <name>UpdateDeviceConfiguratorDialog</name>
    <message>
        <source>Device Configurator Update</source>
        <translation>Aktualisierung des Wartungsprogramms</translation>
    </message>
    <message>
        <source>Please select the qx5200_deviceconfigurator file.</source>
        <translation>Bitte die Datei qx5200_deviceconfigurator wählen.</translation>
    </message>
    <message>
        <source>Choose ...</source>
        <translation>Wählen ...</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>IP-Adresse:</translation>
    </message>
    <message>
        <source>Update Device Configurator</source>
        <translation>Wartungsprogramm aktualisieren</translation>
    </message>
</context>
<context>
    <name>quorix::DeviceConfigurator::BackupRestoreForm</name>
    <message>
        <source>QX5200 - Create Backup</source>
        <translation>QX5200 - Sicherung erstellen</translation>
    </message>
    <message>
        <source>There is no send file transfer functionality available.</source>
        <translation>Es ist keine Dateiübertragung verfügbar.</translation>
    </message>
    <message>
        <source>Choose name of backup file</source>
        <translation>Namen der Sicherungsdatei wählen</translation>
    </message>
    <message>
        <source>QX5200 Backups (*%1)</source>
        <translation>QX5200-Sicherungen (*%1)</translation>
    </message>
    <message>
        <source>Starting backup failed.</source>
        <translation>Die Sicherung konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>QX5200 - Restore Backup</source>
        <translation>QX5200 - Sicherung wiederherstellen</translation>
    </message>
    <message>
        <source>Choose backup file</source>
        <translation>Sicherungsdatei wählen</translation>
    </message>
    <message>
        <source>Restore of backup failed to start.</source>
        <translation>Die Wiederherstellung konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Status: connecting to %1 ...</source>
        <translation>Status: Verbindung mit %1 wird hergestellt ...</translation>
    </message>
    <message>
        <source>Status: creating backup ...</source>
        <translation>Status: Sicherung wird erstellt ...</translation>
    </message>
    <message>
        <source>Status: downloading file ...</source>
        <translation>Status: Datei wird heruntergeladen ...</translation>
    </message>
    <message>
        <source>Status: Backup was successfully created.</source>
        <translation>Status: Die Sicherung wurde erfolgreich erstellt.</translation>
    </message>
    <message>
        <source>Status: uploading file ...</source>
        <translation>Status: Datei wird hochgeladen ...</translation>
    </message>
    <message>
        <source>Status: restoring backup ...</source>
        <translation>Status: Sicherung wird wiederhergestellt ...</translation>
    </message>
    <message>
        <source>Status: Backup was successfully restored.</source>
        <translation>Status: Die Sicherung wurde erfolgreich wiederhergestellt.</translation>
    </message>
    <message>
        <source>File transfer status: %1 of %2 bytes have been transfered</source>
        <translation>Dateiübertragung: %1 von %2 Bytes übertragen</translation>
    </message>
    <message>
        <source>Step (%1/%2): %3</source>
        <translation>Schritt (%1/%2): %3</translation>
    </message>
    <message>
        <source>Error %1: %2</source>
        <translation>Fehler %1: %2</translation>
    </message>
    <message>
        <source>Restore Failed</source>
        <translation>Wiederherstellung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Could not restore backup.</source>
        <translation>Die Sicherung konnte nicht wiederhergestellt werden.</translation>
    </message>
    <message>
        <source>Backup Failed</source>
        <translation>Sicherung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Could not create backup.</source>
        <translation>Die Sicherung konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellung</translation>
    </message>
    <message>
        <source>Backup has been %1 successfully.</source>
        <translation>Die Sicherung wurde erfolgreich %1.</translation>
    </message>
    <message>
        <source>restored</source>
        <translation>wiederhergestellt</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Sicherung</translation>
    </message>
    <message>
        <source>created</source>
        <translation>erstellt</translation>
    </message>
</context>
<context>
    <name>quorix::DeviceConfigurator::DetailsWidget</name>
    <message>
        <source>&lt;Subnet Mask&gt;</source>
        <translation>&lt;Subnetzmaske&gt;</translation>
    </message>
    <message>
        <source>#%1: %2 (MAC: %3)</source>
        <translation>#%1: %2 (MAC: %3)</translation>
    </message>
    <message>
        <source>&lt;Network Interface&gt;</source>
        <translation>&lt;Netzwerkschnittstelle&gt;</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Network configuration could not be fetched.</source>
        <translation>Die Netzwerkkonfiguration konnte nicht abgerufen werden.</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Device configuration changed successfully.</source>
        <translation>Die Konfiguration der Einheit wurde erfolgreich geändert.</translation>
    </message>
    <message>
        <source>Device configuration could not be changed.</source>
        <translation>Die Konfiguration der Einheit konnte nicht geändert werden.</translation>
    </message>
</context>
<context>
    <name>quorix::DeviceConfigurator::FirmwareUpdateForm</name>
    <message>
        <source>Send firmware update file</source>
        <translation>Firmware-Aktualisierungsdatei senden</translation>
    </message>
    <message>
        <source>There is no send files functionality available.</source>
        <translation>Es ist keine Dateiübertragung verfügbar.</translation>
    </message>
    <message>
        <source>The path to the update package is not valid: %1</source>
        <translation>Der Pfad zum Aktualisierungspaket ist ungültig: %1</translation>
    </message>
    <message>
        <source>Starting firmware update failed.</source>
        <translation>Die Firmware-Aktualisierung konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Status: connecting to %1 ...</source>
        <translation>Status: Verbindung mit %1 wird hergestellt ...</translation>
    </message>
    <message>
        <source>Status: preparing update ...</source>
        <translation>Status: Aktualisierung wird vorbereitet ...</translation>
    </message>
    <message>
        <source>Status: uploading file ...</source>
        <translation>Status: Datei wird hochgeladen ...</translation>
    </message>
    <message>
        <source>Status: running update ...</source>
        <translation>Status: Aktualisierung läuft ...</translation>
    </message>
    <message>
        <source>Status: running update (%1) ...</source>
        <translation>Status: Aktualisierung läuft (%1) ...</translation>
    </message>
    <message>
        <source>Error %1: %2</source>
        <translation>Fehler %1: %2</translation>
    </message>
    <message>
        <source>Firmware update seems to be timed out.</source>
        <translation>Die Firmware-Aktualisierung hat offenbar das Zeitlimit überschritten.</translation>
    </message>
    <message>
        <source>Firmware Update Failed</source>
        <translation>Firmware-Aktualisierung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>Firmware-Aktualisierung</translation>
    </message>
    <message>
        <source>Firmware has been updated successfully.</source>
        <translation>Die Firmware wurde erfolgreich aktualisiert.</translation>
    </message>
</context>
<context>
    <name>quorix::DeviceConfigurator::MainWindow</name>
    <message>
        <source>Searching</source>
        <translation>Suche</translation>
    </message>
    <message>
        <source>IP: %1
Name: %2
Address: %3</source>
        <translation>IP: %1
Name: %2
Adresse: %3</translation>
    </message>
    <message>
        <source>Update Device Configurator</source>
        <translation>Wartungsprogramm aktualisieren</translation>
    </message>
    <message>
        <source>A job is still running on %1. Quit anyway? The program waits until the job has ended.</source>
        <translation>Auf %1 läuft noch ein Auftrag. Trotzdem beenden? Das Programm wartet, bis der Auftrag beendet ist.</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>quorix::DeviceConfigurator::NetworkConfigurationForm</name>
    <message>
        <source>invalid</source>
        <translation>ungültig</translation>
    </message>
    <message>
        <source>Subnet Mask</source>
        <translation>Subnetzmaske</translation>
    </message>
    <message>
        <source>Enter subnet mask prefix:</source>
        <translation>Präfixlänge der Subnetzmaske eingeben:</translation>
    </message>
    <message>
        <source>Apply subnet</source>
        <translation>Subnetz übernehmen</translation>
    </message>
</context>
<context>
    <name>quorix::DeviceConfigurator::UpdateDeviceConfiguratorDialog</name>
    <message>
        <source>Device Configurator installation seems to be incomplete.</source>
        <translation>Die Installation des Einheiten-Konfigurators scheint unvollständig zu sein.</translation>
    </message>
    <message>
        <source>Status: connecting to %1 ...</source>
        <translation>Status: Verbindung mit %1 wird hergestellt ...</translation>
    </message>
    <message>
        <source>Status: preparing update ...</source>
        <translation>Status: Aktualisierung wird vorbereitet ...</translation>
    </message>
    <message>
        <source>Status: uploading file ...</source>
        <translation>Status: Datei wird hochgeladen ...</translation>
    </message>
    <message>
        <source>Status: running update ...</source>
        <translation>Status: Aktualisierung läuft ...</translation>
    </message>
    <message>
        <source>Status: Device Configurator successfully updated. </source>
        <translation>Status: Wartungsprogramm erfolgreich aktualisiert. </translation>
    </message>
    <message>
        <source>Error %1: %2</source>
        <translation>Fehler %1: %2</translation>
    </message>
</context>
</TS>
