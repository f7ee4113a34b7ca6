<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>BackupRestoreForm</name>
    <message>
        <source>Create Backup</source>
        <translation>Crea backup</translation>
    </message>
    <message>
        <source>Restore Backup</source>
        <translation>Ripristina backup</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>ChangeConfigletForm</name>
    <message>
        <source>Name:</source>
        <translation>Nome:</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Indirizzo:</translation>
    </message>
    <message>
        <source>Profibus:</source>
        <translation>Profibus:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Applica</translation>
    </message>
</context>
<context>
    <name>DetailsWidget</name>
    <message>
        <source>Local Search Adapter (found by)</source>
        <translation>Adattatore di ricerca locale (trovata tramite)</translation>
    </message>
    <message>
        <source>Network Interface:</source>
        <translation>Interfaccia di rete:</translation>
    </message>
    <message>
        <source>&lt;Network Interface&gt;</source>
        <translation>&lt;Interfaccia di rete&gt;</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>Indirizzo IP:</translation>
    </message>
    <message>
        <source>&lt;IP&gt;</source>
        <translation>&lt;IP&gt;</translation>
    </message>
    <message>
        <source>Subnet Mask:</source>
        <translation>Maschera di sottorete:</translation>
    </message>
    <message>
        <source>&lt;Subnet Mask&gt;</source>
        <translation>&lt;Maschera di sottorete&gt;</translation>
    </message>
    <message>
        <source>Device is not located in the same subnet!</source>
        <translation>L&apos;unità non si trova nella stessa sottorete!</translation>
    </message>
    <message>
        <source>Device Configuration</source>
        <translation>Configurazione unità</translation>
    </message>
    <message>
        <source>Device Name, Device Address, Profibus Address, ...</source>
        <translation>Nome dell&apos;unità, indirizzo dell&apos;unità, indirizzo Profibus, ...</translation>
    </message>
    <message>
        <source>Network Configuration</source>
        <translation>Configurazione di rete</translation>
    </message>
    <message>
        <source>IP Address, Subnet Mask, ...</source>
        <translation>Indirizzo IP, maschera di sottorete, ...</translation>
    </message>
    <message>
        <source>Update Firmware</source>
        <translation>Aggiorna firmware</translation>
    </message>
    <message>
        <source>Backup / Restore</source>
        <translation>Backup / Ripristino</translation>
    </message>
    <message>
        <source>Device Details</source>
        <translation>Dettagli dell&apos;unità</translation>
    </message>
    <message>
        <source>Article Number:</source>
        <translation>Codice articolo:</translation>
    </message>
    <message>
        <source>Serial Number:</source>
        <translation>Numero di serie:</translation>
    </message>
    <message>
        <source>MAC-Address:</source>
        <translation>Indirizzo MAC:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nome:</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Indirizzo:</translation>
    </message>
    <message>
        <source>Profibus Address:</source>
        <translation>Indirizzo Profibus:</translation>
    </message>
    <message>
        <source>IP-Address:</source>
        <translation>Indirizzo IP:</translation>
    </message>
    <message>
        <source>Firmware Version:</source>
        <translation>Versione firmware:</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdateForm</name>
    <message>
        <source>Source file:</source>
        <translation>File sorgente:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Run Update</source>
        <translation>Avvia aggiornamento</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stato</translation>
    </message>
</context>
<context>
    <name>HostKeyQuestion</name>
    <message>
        <source>Host Key Changed</source>
        <translation>Chiave host cambiata</translation>
    </message>
    <message>
        <source>The unit %1 offered another host key than the one known for it.

Known key: %2
Offered key: %3

Known keys are kept in %4.</source>
        <translation>L&apos;unità %1 ha offerto una chiave host diversa da quella nota.

Chiave nota: %2
Chiave offerta: %3

Le chiavi note sono conservate in %4.</translation>
    </message>
    <message>
        <source>Accept New Key</source>
        <translation>Accetta nuova chiave</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Device Configurator</source>
        <translation>Configuratore unità</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Cerca</translation>
    </message>
</context>
<context>
    <name>NetworkAddressRules</name>
    <message>
        <source>Configuration of IP addresses starting from 224.0.0.0 is not allowed!</source>
        <translation>Non è consentito configurare indirizzi IP a partire da 224.0.0.0!</translation>
    </message>
    <message>
        <source>The provided device ip address (%1) is not valid!</source>
        <translation>L&apos;indirizzo IP dell&apos;unità indicato (%1) non è valido!</translation>
    </message>
    <message>
        <source>Invalid subnet mask provided!</source>
        <translation>Maschera di sottorete non valida!</translation>
    </message>
</context>
<context>
    <name>NetworkConfigurationForm</name>
    <message>
        <source>IP Assignment:</source>
        <translation>Assegnazione IP:</translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>Static</source>
        <translation>Statico</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>Indirizzo IP:</translation>
    </message>
    <message>
        <source>Subnet Mask:</source>
        <translation>Maschera di sottorete:</translation>
    </message>
    <message>
        <source>Gateway:</source>
        <translation>Gateway:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Applica</translation>
    </message>
</context>
<context>
    <name>UpdateDeviceConfiguratorDialog</name>
    <message>
        <source>Device Configurator Update</source>
        <translation>Aggiornamento del programma di manutenzione</translation>
    </message>
    <message>
        <source>Please select the qx5200_deviceconfigurator file.</source>
        <translation>Selezionare il file qx5200_deviceconfigurator.</translation>
    </message>
    <message>
        <source>Choose ...</source>
        <translation>Scegli ...</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>Indirizzo IP:</translation>
    </message>
    <message>
        <source>Update Device Configurator</source>
        <translation>Aggiorna il programma di manutenzione</translation>
    </message>
</context>
<context>
    <name>quorix::DeviceConfigurator::BackupRestoreForm</name>
    <message>
        <source>QX5200 - Create Backup</source>
        <translation>QX5200 - Crea backup</translation>
    </message>
    <message>
        <source>There is no send file transfer functionality available.</source>
        <translation>Nessuna funzione di trasferimento file disponibile.</translation>
    </message>
    <message>
        <source>Choose name of backup file</source>
        <translation>Scegli il nome del file di backup</translation>
    </message>
    <message>
        <source>QX5200 Backups (*%1)</source>
        <translation>Backup QX5200 (*%1)</translation>
    </message>
    <message>
        <source>Starting backup failed.</source>
        <translation>Avvio del backup non riuscito.</translation>
    </message>
    <message>
        <source>QX5200 - Restore Backup</source>
        <translation>QX5200 - Ripristina backup</translation>
    </message>
    <message>
        <source>Choose backup file</source>
        <translation>Scegli il file di backup</translation>
    </message>
    <message>
        <source>Restore of backup failed to start.</source>
        <translation>Avvio del ripristino del backup non riuscito.</translation>
    </message>
    <message>
        <source>Status: connecting to %1 ...</source>
        <translation>Stato: connessione a %1 ...</translation>
    </message>
    <message>
        <source>Status: creating backup ...</source>
        <translation>Stato: creazione del backup ...</translation>
    </message>
    <message>
        <source>Status: downloading file ...</source>
        <translation>Stato: download del file ...</translation>
    </message>
    <message>
        <source>Status: Backup was successfully created.</source>
        <translation>Stato: backup creato correttamente.</translation>
    </message>
    <message>
        <source>Status: uploading file ...</source>
        <translation>Stato: caricamento del file ...</translation>
    </message>
    <message>
        <source>Status: restoring backup ...</source>
        <translation>Stato: ripristino del backup ...</translation>
    </message>
    <message>
        <source>Status: Backup was successfully restored.</source>
        <translation>Stato: backup ripristinato correttamente.</translation>
    </message>
    <message>
        <source>File transfer status: %1 of %2 bytes have been transfered</source>
        <translation>Trasferimento file: %1 di %2 byte trasferiti</translation>
    </message>
    <message>
        <source>Step (%1/%2): %3</source>
        <translation>Passo (%1/%2): %3</translation>
    </message>
    <message>
        <source>Error %1: %2</source>
        <translation>Errore %1: %2</translation>
    </message>
    <message>
        <source>Restore Failed</source>
        <translation>Ripristino non riuscito</translation>
    </message>
    <message>
        <source>Could not restore backup.</source>
        <translation>Impossibile ripristinare il backup.</translation>
    </message>
    <message>
        <source>Backup Failed</source>
        <translation>Backup non riuscito</translation>
    </message>
    <message>
        <source>Could not create backup.</source>
        <translation>Impossibile creare il backup.</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Ripristino</translation>
    </message>
    <message>
        <source>Backup has been %1 successfully.</source>
        <translation>Il backup è stato %1 correttamente.</translation>
    </message>
    <message>
        <source>restored</source>
        <translation>ripristinato</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Backup</translation>
    </message>
    <message>
        <source>created</source>
        <translation>creato</translation>
    </message>
</context>
<context>
    <name>quorix::DeviceConfigurator::DetailsWidget</name>
    <message>
        <source>&lt;Subnet Mask&gt;</source>
        <translation>&lt;Maschera di sottorete&gt;</translation>
    </message>
    <message>
        <source>#%1: %2 (MAC: %3)</source>
        <translation>#%1: %2 (MAC: %3)</translation>
    </message>
    <message>
        <source>&lt;Network Interface&gt;</source>
        <translation>&lt;Interfaccia di rete&gt;</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>Network configuration could not be fetched.</source>
        <translation>Impossibile leggere la configurazione di rete.</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informazione</translation>
    </message>
    <message>
        <source>Device configuration changed successfully.</source>
        <translation>La configurazione dell&apos;unità è stata modificata correttamente.</translation>
    </message>
    <message>
        <source>Device configuration could not be changed.</source>
        <translation>Impossibile modificare la configurazione dell&apos;unità.</translation>
    </message>
</context>
<context>
    <name>quorix::DeviceConfigurator::FirmwareUpdateForm</name>
    <message>
        <source>Send firmware update file</source>
        <translation>Invia file di aggiornamento firmware</translation>
    </message>
    <message>
        <source>There is no send files functionality available.</source>
        <translation>Nessuna funzione di invio file disponibile.</translation>
    </message>
    <message>
        <source>The path to the update package is not valid: %1</source>
        <translation>Il percorso del pacchetto di aggiornamento non è valido: %1</translation>
    </message>
    <message>
        <source>Starting firmware update failed.</source>
        <translation>Avvio dell&apos;aggiornamento firmware non riuscito.</translation>
    </message>
    <message>
        <source>Status: connecting to %1 ...</source>
        <translation>Stato: connessione a %1 ...</translation>
    </message>
    <message>
        <source>Status: preparing update ...</source>
        <translation>Stato: preparazione dell&apos;aggiornamento ...</translation>
    </message>
    <message>
        <source>Status: uploading file ...</source>
        <translation>Stato: caricamento del file ...</translation>
    </message>
    <message>
        <source>Status: running update ...</source>
        <translation>Stato: aggiornamento in corso ...</translation>
    </message>
    <message>
        <source>Status: running update (%1) ...</source>
        <translation>Stato: aggiornamento in corso (%1) ...</translation>
    </message>
    <message>
        <source>Error %1: %2</source>
        <translation>Errore %1: %2</translation>
    </message>
    <message>
        <source>Firmware update seems to be timed out.</source>
        <translation>L&apos;aggiornamento firmware sembra aver superato il tempo limite.</translation>
    </message>
    <message>
        <source>Firmware Update Failed</source>
        <translation>Aggiornamento firmware non riuscito</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>Aggiornamento firmware</translation>
    </message>
    <message>
        <source>Firmware has been updated successfully.</source>
        <translation>Il firmware è stato aggiornato correttamente.</translation>
    </message>
</context>
<context>
    <name>quorix::DeviceConfigurator::MainWindow</name>
    <message>
        <source>Searching</source>
        <translation>Ricerca</translation>
    </message>
    <message>
        <source>IP: %1
Name: %2
Address: %3</source>
        <translation>IP: %1
Nome: %2
Indirizzo: %3</translation>
    </message>
    <message>
        <source>Update Device Configurator</source>
        <translation>Aggiorna il programma di manutenzione</translation>
    </message>
    <message>
        <source>A job is still running on %1. Quit anyway? The program waits until the job has ended.</source>
        <translation>Su %1 è ancora in corso un lavoro. Uscire comunque? Il programma attende la fine del lavoro.</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Esci</translation>
    </message>
</context>
<context>
    <name>quorix::DeviceConfigurator::NetworkConfigurationForm</name>
    <message>
        <source>invalid</source>
        <translation>non valida</translation>
    </message>
    <message>
        <source>Subnet Mask</source>
        <translation>Maschera di sottorete</translation>
    </message>
    <message>
        <source>Enter subnet mask prefix:</source>
        <translation>Inserisci il prefisso della maschera di sottorete:</translation>
    </message>
    <message>
        <source>Apply subnet</source>
        <translation>Applica sottorete</translation>
    </message>
</context>
<context>
    <name>quorix::DeviceConfigurator::UpdateDeviceConfiguratorDialog</name>
    <message>
        <source>Device Configurator installation seems to be incomplete.</source>
        <translation>L&apos;installazione del configuratore unità sembra incompleta.</translation>
    </message>
    <message>
        <source>Status: connecting to %1 ...</source>
        <translation>Stato: connessione a %1 ...</translation>
    </message>
    <message>
        <source>Status: preparing update ...</source>
        <translation>Stato: preparazione dell&apos;aggiornamento ...</translation>
    </message>
    <message>
        <source>Status: uploading file ...</source>
        <translation>Stato: caricamento del file ...</translation>
    </message>
    <message>
        <source>Status: running update ...</source>
        <translation>Stato: aggiornamento in corso ...</translation>
    </message>
    <message>
        <source>Status: Device Configurator successfully updated. </source>
        <translation>Stato: programma di manutenzione aggiornato correttamente. </translation>
    </message>
    <message>
        <source>Error %1: %2</source>
        <translation>Errore %1: %2</translation>
    </message>
</context>
</TS>
